// The page's "Descargar mis cambios": the patch of the learner's edits, which
// git apply must take on the project's files as they are, and give back the
// edits byte for byte: a file changed, one with no line end at its end,
// one emptied, a new one, and one left as it was.

import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {parche} from '../../web/ejercicios/parche.mjs';

test('git apply takes the patch and gives back the edits', () => {
    const originales = {
        'calculadora/a.cpp': 'uno\ndos\ntres\n',
        'calculadora/b.hpp': 'sin fin\n',
        'calculadora/c.cpp': 'se vacía\n',
        'estaticos/igual.cpp': 'igual\n',
    };
    const cambiados = {
        'calculadora/a.cpp': 'uno\n2\ntres\ncuatro, «ñ»\n',
        'calculadora/b.hpp': 'sin fin, y sin salto',
        'calculadora/c.cpp': '',
        'estaticos/igual.cpp': 'igual\n',
        'estaticos/nuevo.cpp': 'nuevo\n',
    };
    const copia = mkdtempSync(join(tmpdir(), 'parche-'));
    try {
        for (const [ruta, texto] of Object.entries(originales)) {
            mkdirSync(dirname(join(copia, ruta)), {recursive: true});
            writeFileSync(join(copia, ruta), texto);
        }
        writeFileSync(join(copia, 'mis-cambios.patch'), parche(originales, cambiados));
        execFileSync('git', ['apply', 'mis-cambios.patch'], {cwd: copia});
        for (const [ruta, texto] of Object.entries(cambiados)) {
            assert.equal(readFileSync(join(copia, ruta), 'utf8'), texto, ruta);
        }
    } finally {
        rmSync(copia, {recursive: true, force: true});
    }
});

test('no edits, no patch', () => {
    assert.equal(parche({'a/b.cpp': 'x\n'}, {'a/b.cpp': 'x\n'}), '');
});
