// The exercises in the page, in headless Chromium as a learner uses them:
// the lesson's files edited in the page's textareas, "Comprobar", and the
// verdict the page's compiler and judge give. The solutions are the
// first exercise's own solucion.patch, applied by git to a copy, and the
// sixth's, written here on the lesson's files as they are.
//
// The site folder is EJEMPLOS_SITIO, or build/web/sitio; Chromium is
// CHROMIUM, or the first chromium on PATH.

import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {createServer} from 'node:http';
import {mkdtempSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {readFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {dirname, extname, join, normalize} from 'node:path';
import {fileURLToPath} from 'node:url';
import {abrirChromium, tipos} from './navegador.mjs';

const raiz = fileURLToPath(new URL('../..', import.meta.url));
const sitio = process.env.EJEMPLOS_SITIO || join(raiz, 'build/web/sitio');
const plazo = 180000;  // the compiler's first load in a busy CI
// How many exercises the track has: its numbered folders.
const total = readdirSync(join(raiz, 'ejercicios')).filter((nombre) => /^\d\d-/.test(nombre)).length;

// The lesson's files as an exercise's reference solution leaves them.
function resuelto(carpeta, rutas) {
    const copia = mkdtempSync(join(tmpdir(), 'ejercicio-'));
    try {
        for (const ruta of rutas) {
            mkdirSync(dirname(join(copia, ruta)), {recursive: true});
            try {
                writeFileSync(join(copia, ruta), readFileSync(join(raiz, ruta)));
            } catch {}  // a file the solution adds
        }
        execFileSync('git', ['apply', ...rutas.map((r) => '--include=' + r),
                             join(raiz, 'ejercicios', carpeta, 'solucion.patch')], {cwd: copia});
        return Object.fromEntries(rutas.map((r) => [r, readFileSync(join(copia, r), 'utf8')]));
    } finally {
        rmSync(copia, {recursive: true, force: true});
    }
}

let servidor;
let direccion;
let browser;
let contexto;

before(async () => {
    servidor = createServer(async (peticion, respuesta) => {
        let ruta = normalize(decodeURIComponent(new URL(peticion.url, 'http://x').pathname));
        ruta = ruta === '/' ? '/index.html' : ruta;
        try {
            const cuerpo = await readFile(join(sitio, ruta));
            respuesta.writeHead(200, {'Content-Type': tipos[extname(ruta)] || 'application/octet-stream'});
            respuesta.end(cuerpo);
        } catch {
            respuesta.writeHead(404).end();
        }
    });
    await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
    direccion = `http://127.0.0.1:${servidor.address().port}/`;
    browser = await abrirChromium();
    // One context: the compiler, cached after the first test, is there for the rest.
    contexto = await browser.newContext();
});

after(async () => {
    await browser?.close();
    servidor?.close();
});

async function abrir(numero) {
    const pagina = await contexto.newPage();
    const fallos = [];
    pagina.on('pageerror', (error) => fallos.push(error));
    await pagina.goto(direccion + '#ejercicio-' + numero);
    await pagina.waitForSelector('#comprobar');
    return {pagina, fallos};
}

async function escribir(pagina, archivos) {
    for (const [ruta, texto] of Object.entries(archivos)) {
        await pagina.fill(`textarea[data-ruta="${ruta}"]`, texto);
    }
}

async function comprobar(pagina) {
    await pagina.evaluate(() => { document.getElementById('veredicto').textContent = ''; });
    await pagina.click('#comprobar');
    await pagina.waitForFunction(() => document.getElementById('veredicto').textContent !== '',
                                 null, {timeout: plazo});
    return pagina.textContent('#veredicto');
}

test('el ejercicio 01 sin hacer dice qué falta; hecho en el editor, que está hecho; y se guarda', async () => {
    const {pagina, fallos} = await abrir('01');
    let veredicto = await comprobar(pagina);
    assert.ok(veredicto.startsWith(`Hechos: 0 de ${total}\n\nEl ejercicio 01 (un título con acentos) aún no está hecho.`),
              veredicto);
    assert.match(veredicto, /La diferencia está en la línea 1, columna 22: el programa escribe «m» y el\nejercicio pide «¿»\./);
    assert.match(veredicto, /Qué falta: el título nuevo de estaticos2\./);

    await escribir(pagina, resuelto('01-titulo', ['estaticos/estaticos2.cpp']));
    veredicto = await comprobar(pagina);
    assert.equal(veredicto, `Hechos: 1 de ${total}\n\n¡Ejercicio 01 hecho! El siguiente: ` +
                            'ejercicios/02-decimales/enunciado.md\n');

    // Kept across a reload, and given back to the original on request.
    await pagina.reload();
    await pagina.waitForSelector('#comprobar');
    assert.match(await pagina.inputValue('textarea[data-ruta="estaticos/estaticos2.cpp"]'),
                 /¿cuántos animales quedan\?/);
    await pagina.click('#originales');
    assert.match(await pagina.inputValue('textarea[data-ruta="estaticos/estaticos2.cpp"]'),
                 /métodos estáticos\./);
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('un cambio equivocado del ejercicio 01 dice dónde difiere y qué falta', async () => {
    const {pagina, fallos} = await abrir('01');
    const {'estaticos/estaticos2.cpp': bien} = resuelto('01-titulo', ['estaticos/estaticos2.cpp']);
    await escribir(pagina, {'estaticos/estaticos2.cpp': bien.replace('¿cuántos', '¿Cuántos')});
    const veredicto = await comprobar(pagina);
    assert.match(veredicto, /La diferencia está en la línea 1, columna 23: el programa escribe «C» y el\nejercicio pide «c»\./);
    assert.match(veredicto, /Qué falta: el título nuevo de estaticos2\./);
    await pagina.click('#originales');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('un error de compilación muestra lo que dice el compilador', async () => {
    const {pagina, fallos} = await abrir('01');
    const original = await pagina.inputValue('textarea[data-ruta="estaticos/estaticos2.cpp"]');
    await escribir(pagina, {'estaticos/estaticos2.cpp': original.replace('return', 'retorna')});
    assert.equal(await comprobar(pagina),
                 'La construcción falla: abajo están los mensajes del compilador.\n');
    assert.match(await pagina.textContent('#mensajes'), /estaticos\/estaticos2\.cpp:\d+:\d+: error:/);
    await pagina.click('#originales');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

// Exercise 06 done as a learner does it, on the lesson's files as they are:
// a second exception, thrown by dividir() and caught by reference.
function seisHecho() {
    const leer = (ruta) => readFileSync(join(raiz, ruta), 'utf8');
    const cambiar = (texto, antes, despues) => {
        assert.ok(texto.includes(antes), `the lesson no longer has ${antes}`);
        return texto.replace(antes, despues);
    };
    return {
        'excepciones/division.hpp': cambiar(
            leer('excepciones/division.hpp'), 'double dividir(double x, double y);',
            'class CocienteInfinito : public std::runtime_error {\npublic:\n' +
            '    CocienteInfinito();\n};\n\ndouble dividir(double x, double y);'),
        'excepciones/division.cpp': cambiar(cambiar(
            leer('excepciones/division.cpp'), '    return x / y;',
            '    const double cociente = x / y;\n    if (std::isinf(cociente)) {\n' +
            '        throw CocienteInfinito{};\n    }\n    return cociente;'),
            '#include "excepciones/division.hpp"\n',
            '#include "excepciones/division.hpp"\n\n#include <cmath>\n'
        ).replace('double dividir(', 'CocienteInfinito::CocienteInfinito()\n' +
                  '    : std::runtime_error{"  El cociente no cabe en un double."} {}\n\n' +
                  'double dividir('),
        'excepciones/programa.cpp': cambiar(
            leer('excepciones/programa.cpp'),
            '    } catch (const DivisionPorCero& error) {\n        errores << error.what();\n    }',
            '    } catch (const DivisionPorCero& error) {\n        errores << error.what();\n' +
            '    } catch (const CocienteInfinito& error) {\n        errores << error.what();\n    }'),
    };
}

test('el ejercicio 06 hecho: la excepción nueva se lanza y se atrapa por referencia', async () => {
    const {pagina, fallos} = await abrir('06');
    await escribir(pagina, seisHecho());
    const veredicto = await comprobar(pagina);
    assert.equal(veredicto, `Hechos: 0 de ${total}\n\n¡Ejercicio 06 hecho! El siguiente: ` +
                            'ejercicios/07-negativos/enunciado.md\n');
    await pagina.click('#originales');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('una excepción que nadie atrapa termina el programa en std::terminate', async () => {
    const {pagina, fallos} = await abrir('06');
    const archivos = seisHecho();
    // Without the handler of DivisionPorCero, 1 0 leaves main().
    archivos['excepciones/programa.cpp'] = archivos['excepciones/programa.cpp'].replace(
        /\} catch \(const DivisionPorCero& error\) \{\n\s*errores << error\.what\(\);\n/, '');
    await escribir(pagina, archivos);
    const veredicto = await comprobar(pagina);
    assert.match(veredicto, /Caso PorCeroComoAntes: division_excepciones, con la entrada «1 0 n»\./);
    assert.match(veredicto, /terminate called after throwing an instance of\s+'excepciones::DivisionPorCero'/);
    assert.match(veredicto, /what\(\):\s+No puedo dividir por cero\./);
    assert.match(veredicto, /El programa se aborta \(la señal 6, SIGABRT\): termina en abort\(\)/);
    await pagina.click('#originales');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('Descargar mis cambios da un parche que git apply aplica al proyecto', async () => {
    const {pagina, fallos} = await abrir('01');
    const hecho = resuelto('01-titulo', ['estaticos/estaticos2.cpp']);
    await escribir(pagina, hecho);
    const [descarga] = await Promise.all([pagina.waitForEvent('download'), pagina.click('#descargar')]);
    assert.equal(descarga.suggestedFilename(), 'mis-cambios.patch');
    const copia = mkdtempSync(join(tmpdir(), 'entrega-'));
    try {
        mkdirSync(join(copia, 'estaticos'));
        writeFileSync(join(copia, 'estaticos/estaticos2.cpp'),
                      readFileSync(join(raiz, 'estaticos/estaticos2.cpp')));
        await descarga.saveAs(join(copia, 'mis-cambios.patch'));
        execFileSync('git', ['apply', 'mis-cambios.patch'], {cwd: copia});
        assert.equal(readFileSync(join(copia, 'estaticos/estaticos2.cpp'), 'utf8'),
                     hecho['estaticos/estaticos2.cpp']);
    } finally {
        rmSync(copia, {recursive: true, force: true});
    }
    await pagina.click('#originales');
    assert.deepEqual(fallos, []);
    await pagina.close();
});
