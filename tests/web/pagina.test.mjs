// The page, driven in headless Chromium as a person uses it: it opens on the
// calculator, a line is typed and sent with Enter, what the program writes
// on standard error shows apart, and the exit status shows at the end.
//
// The site folder is EJEMPLOS_SITIO, or build/web/sitio; Chromium is
// CHROMIUM, or the first chromium on PATH. playwright-core drives it and
// downloads no browser of its own.

import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {accessSync, constants} from 'node:fs';
import {delimiter, extname, join, normalize} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

const sitio = process.env.EJEMPLOS_SITIO ||
    fileURLToPath(new URL('../../build/web/sitio', import.meta.url));

const tipos = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.md': 'text/plain; charset=utf-8',
};

function navegador() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const carpeta of (process.env.PATH || '').split(delimiter)) {
        for (const nombre of ['chromium', 'chromium-browser']) {
            try {
                accessSync(join(carpeta, nombre), constants.X_OK);
                return join(carpeta, nombre);
            } catch {}
        }
    }
    throw new Error('no chromium on PATH: install it, or name it in CHROMIUM');
}

let servidor;
let direccion;
let browser;

before(async () => {
    servidor = createServer(async (peticion, respuesta) => {
        const ruta = normalize(decodeURIComponent(new URL(peticion.url, 'http://x').pathname));
        try {
            const cuerpo = await readFile(join(sitio, ruta === '/' ? 'index.html' : ruta));
            respuesta.writeHead(200, {'Content-Type': tipos[extname(ruta)] || 'text/html'});
            respuesta.end(cuerpo);
        } catch {
            respuesta.writeHead(404).end();
        }
    });
    await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
    direccion = `http://127.0.0.1:${servidor.address().port}/`;
    browser = await chromium.launch({
        executablePath: navegador(),
        args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'],
    });
});

after(async () => {
    await browser?.close();
    servidor?.close();
});

async function abrir() {
    const pagina = await browser.newPage();
    const fallos = [];
    pagina.on('pageerror', (error) => fallos.push(error));
    await pagina.goto(direccion);
    return {pagina, fallos};
}

async function esperarTexto(pagina, selector, texto) {
    await pagina.waitForFunction(([s, t]) => document.querySelector(s)?.textContent.includes(t),
                                 [selector, texto], {timeout: 20000});
}

async function teclear(pagina, linea) {
    await pagina.fill('#entrada', linea);
    await pagina.press('#entrada', 'Enter');
}

test('abre en la calculadora, y 12 5 + f da 17 con el estado 0', async () => {
    const {pagina, fallos} = await abrir();
    await esperarTexto(pagina, '#terminal', 'que suma 12 con 5.\n\n> ');
    await esperarTexto(pagina, '#estado', 'espera una línea');
    await teclear(pagina, '12 5 + f');
    await esperarTexto(pagina, '#estado', 'terminó con el estado 0.');
    assert.equal(await pagina.textContent('#terminal'),
                 'Ejercicio 14: ejemplo de calculadora RPN.\nUna expresión legal RPN es: 12 5 + f\n' +
                 'que suma 12 con 5.\n\n> 12 5 + f\n17\n\n');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('la división dice el divisor cero aparte, y sigue hasta la n', async () => {
    const {pagina, fallos} = await abrir();
    await pagina.click('nav button[data-programa="division_excepciones"]');
    await esperarTexto(pagina, '#terminal', 'por un espacio en blanco: ');
    await esperarTexto(pagina, '#estado', 'espera una línea');
    await teclear(pagina, '1 0');
    await esperarTexto(pagina, '#terminal .errores', '  No puedo dividir por cero.');
    await esperarTexto(pagina, '#terminal', '¿Una vez más? (s/n)> ');
    assert.equal(await pagina.textContent('#estado'), 'El programa espera una línea.');
    await teclear(pagina, 'n');
    await esperarTexto(pagina, '#estado', 'terminó con el estado 0.');
    assert.equal(await pagina.textContent('#terminal .errores'), '  No puedo dividir por cero.');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('1 0 / f se rechaza con el estado 1', async () => {
    const {pagina, fallos} = await abrir();
    await esperarTexto(pagina, '#estado', 'espera una línea');
    await teclear(pagina, '1 0 / f');
    await esperarTexto(pagina, '#estado', 'terminó con el estado 1.');
    assert.equal(await pagina.textContent('#terminal .errores'),
                 'Error: no puedo dividir por cero.\n');
    assert.deepEqual(fallos, []);
    await pagina.close();
});
