// The page, driven in headless Chromium as a person uses it: it opens on the
// calculator, a line is typed and sent with Enter, what the program writes
// on standard error shows apart, and the exit status shows at the end; and
// what a learner meets besides: input typed ahead or ended in mid line, a
// run that never ends, an uncaught exception, a phone, a screen reader.
//
// The site folder is EJEMPLOS_SITIO, or build/web/sitio, and beside it
// pruebas/, what the test runs besides the site (web/CMakeLists.txt):
// under /pruebas/ the page offers sin_fin too, and its division is the one
// without a catch. Chromium is CHROMIUM, or the first chromium on PATH.
// playwright-core drives it and downloads no browser of its own.

import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {basename, dirname, extname, join, normalize} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';
import {abrirChromium, tipos} from './navegador.mjs';

const sitio = process.env.EJEMPLOS_SITIO ||
    fileURLToPath(new URL('../../build/web/sitio', import.meta.url));

const pruebas = join(dirname(sitio), 'pruebas');
const fuentes = fileURLToPath(new URL('../..', import.meta.url));

let servidor;
let direccion;
let browser;
let retenerElWasm = null;  // a promise the server waits for before it sends a .wasm

// Where a path of the site is, and, under /pruebas/, of the test's own.
async function contenido(ruta) {
    if (!ruta.startsWith('/pruebas/')) {
        return readFile(join(sitio, ruta));
    }
    const nombre = basename(ruta);
    if (nombre === 'programas.js') {
        return (await readFile(join(sitio, nombre), 'utf8')).replace('];', ", 'sin_fin'];");
    }
    if (nombre.startsWith('sin_fin.')) {
        return readFile(join(pruebas, nombre));
    }
    if (nombre.startsWith('division_excepciones.')) {
        return readFile(join(pruebas, 'sin_catch', nombre));
    }
    return readFile(join(sitio, nombre));
}

before(async () => {
    servidor = createServer(async (peticion, respuesta) => {
        let ruta = normalize(decodeURIComponent(new URL(peticion.url, 'http://x').pathname));
        ruta = ruta.endsWith('/') ? ruta + 'index.html' : ruta;
        try {
            const cuerpo = await contenido(ruta);
            if (extname(ruta) === '.wasm') {
                await retenerElWasm;
            }
            respuesta.writeHead(200, {'Content-Type': tipos[extname(ruta)] || 'text/html'});
            respuesta.end(cuerpo);
        } catch {
            respuesta.writeHead(404).end();
        }
    });
    await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
    direccion = `http://127.0.0.1:${servidor.address().port}/`;
    browser = await abrirChromium();
});

after(async () => {
    await browser?.close();
    servidor?.close();
});

async function abrir(ruta = '', opciones = {}) {
    const pagina = await browser.newPage(opciones);
    const fallos = [];
    pagina.on('pageerror', (error) => fallos.push(error));
    await pagina.goto(direccion + ruta);
    return {pagina, fallos};
}

// A node's text as the program wrote it and the person typed it: without
// the labels that only a screen reader reads.
async function texto(pagina, selector) {
    return pagina.$eval(selector, (nodo) => {
        const copia = nodo.cloneNode(true);
        copia.querySelectorAll('.solo-lector').forEach((etiqueta) => etiqueta.remove());
        return copia.textContent;
    });
}

async function esperarTexto(pagina, selector, esperado) {
    await pagina.waitForFunction(([s, t]) => document.querySelector(s)?.textContent.includes(t),
                                 [selector, esperado], {timeout: 20000});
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
    assert.equal(await texto(pagina, '#terminal'),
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
    assert.equal(await texto(pagina, '#terminal .errores'), '  No puedo dividir por cero.');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('1 0 / f se rechaza con el estado 1', async () => {
    const {pagina, fallos} = await abrir();
    await esperarTexto(pagina, '#estado', 'espera una línea');
    await teclear(pagina, '1 0 / f');
    await esperarTexto(pagina, '#estado', 'terminó con el estado 1.');
    assert.equal(await texto(pagina, '#terminal .errores'),
                 'Error: no puedo dividir por cero.\n');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('cada programa muestra su lección, archivo a archivo, con números de línea', async () => {
    const lecciones = {
        calculadora_rpn: ['calculadora/motor_calc.hpp', 'calculadora/motor_calc.cpp', 'calculadora/programa.cpp',
                          'calculadora/flujo_fichas.hpp', 'calculadora/flujo_fichas.cpp',
                          'calculadora/operacion.hpp'],
        division_excepciones: ['excepciones/division.hpp', 'excepciones/division.cpp',
                               'excepciones/programa.cpp'],
        estaticos1: ['estaticos/animal.hpp', 'estaticos/animal.cpp', 'estaticos/programa.cpp',
                     'estaticos/estaticos1.cpp'],
        estaticos2: ['estaticos/animal.hpp', 'estaticos/animal.cpp', 'estaticos/programa.cpp',
                     'estaticos/estaticos2.cpp'],
    };
    const {pagina, fallos} = await abrir();
    for (const [programa, archivos] of Object.entries(lecciones)) {
        await pagina.click(`nav button[data-programa="${programa}"]`);
        assert.deepEqual(await pagina.$$eval('#pestanas [role="tab"]', (p) => p.map((t) => t.dataset.ruta)),
                         archivos);
        // The last tab, by the keyboard: the End key.
        await pagina.focus('#pestanas [role="tab"]');
        await pagina.keyboard.press('End');
        const ruta = archivos[archivos.length - 1];
        const fuente = await readFile(join(fuentes, ruta), 'utf8');
        await esperarTexto(pagina, '#ruta', ruta);
        await pagina.waitForFunction((t) => document.querySelector('#codigo .codigo')?.textContent === t,
                                     fuente.replace(/\n$/, ''), {timeout: 20000});
        const lineas = fuente.split('\n').length - 1;
        assert.equal(await pagina.textContent('#codigo .numeros'),
                     Array.from({length: lineas}, (_, i) => i + 1).join('\n'));
        assert.equal(await pagina.getAttribute('#pestanas [aria-selected="true"]', 'data-ruta'), ruta);
    }
    // estaticos2.cpp, highlighted as C++.
    const piezas = async (clase) => pagina.$$eval('#codigo .' + clase, (p) => p.map((e) => e.textContent));
    assert.deepEqual((await piezas('palabra')).slice(0, 4), ['using', 'enum', 'namespace', 'constexpr']);
    assert.deepEqual(await piezas('preprocesador'), ['#include "estaticos/programa.hpp"']);
    assert.deepEqual(await piezas('comentario'),
                     ['// Un perro, un gato, un perro, un gato: el animal del hueco i tiene i + 2 años.',
                      '// namespace']);
    assert.ok((await piezas('literal')).includes('"Programa auxiliar 2: métodos estáticos.\\n\\n"'));
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('las guías se leen servidas por python3 -m http.server, y cada enlace lleva a algún sitio', async () => {
    // The README's own serving line, on a free port; -u, so that it says which at once.
    const python = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', sitio],
                         {stdio: ['ignore', 'pipe', 'inherit']});
    try {
        const base = await new Promise((listo, fallo) => {
            python.stdout.on('data', (d) => { const m = /port (\d+)/.exec(d); if (m) listo(`http://127.0.0.1:${m[1]}/`); });
            python.on('exit', () => fallo(new Error('python3 -m http.server did not start')));
        });
        const pagina = await browser.newPage();
        await pagina.goto(base);
        await pagina.click('text=La guía, en español');
        await pagina.waitForURL(base + 'README.es.html');
        assert.equal(await pagina.evaluate(() => document.characterSet), 'UTF-8');
        assert.equal(await pagina.textContent('main p'), 'English · Español');
        assert.equal(await pagina.textContent('main h2'), 'Dónde empezar a leer');
        assert.ok(await pagina.isVisible('main table'));
        for (const guia of ['README.es.html', 'README.html']) {
            await pagina.goto(base + guia);
            for (const enlace of await pagina.$$eval('a[href]', (a) => a.map((e) => e.href))) {
                if (!enlace.startsWith(base)) {
                    continue;  // the README's http://127.0.0.1:8000/, say
                }
                const respuesta = await pagina.request.get(enlace);
                assert.equal(respuesta.status(), 200, enlace);
                const hash = new URL(enlace).hash;
                if (hash) {
                    assert.ok((await respuesta.text()).includes(`id="${decodeURIComponent(hash.slice(1))}"`), enlace);
                }
            }
        }
        await pagina.close();
    } finally {
        python.kill();
    }
});

test('Ctrl+Shift+D en mitad de una línea la envía sin fin de línea, y al acabar nada se envía', async () => {
    const {pagina, fallos} = await abrir();
    await pagina.click('nav button[data-programa="division_excepciones"]');
    await esperarTexto(pagina, '#estado', 'espera una línea');
    await pagina.fill('#entrada', '10 4');
    await pagina.press('#entrada', 'Control+Shift+D');  // as with Caps Lock: the key is 'D'
    // The 4 may go on: the program reads on, and waits.
    await esperarTexto(pagina, '#estado', 'espera una línea');
    assert.equal(await pagina.inputValue('#entrada'), '');
    assert.ok(!(await texto(pagina, '#terminal')).includes('x/y'));
    await teclear(pagina, '');
    await esperarTexto(pagina, '#terminal', '(s/n)> ');
    await teclear(pagina, 'n');
    await esperarTexto(pagina, '#estado', 'terminó con el estado 0.');
    assert.equal(await texto(pagina, '#terminal'),
                 'Programa auxiliar 3: manejo de excepciones.\n\nEntre dos números separados\n' +
                 'por un espacio en blanco: 10 4\n  x/y = 2.50\n\n¿Una vez más? (s/n)> n\n');
    for (const control of ['#entrada', '#linea button[type="submit"]', '#fin', '#parar']) {
        assert.ok(await pagina.isDisabled(control), control);
    }
    assert.equal(await pagina.evaluate(() => document.activeElement.dataset.programa),
                 'division_excepciones');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('lo que se escribe antes de que el programa lea le llega entero y en orden', async () => {
    let soltar;
    retenerElWasm = new Promise((resolver) => { soltar = resolver; });
    try {
        const {pagina, fallos} = await abrir();
        await pagina.click('nav button[data-programa="division_excepciones"]');
        await teclear(pagina, '10 4');
        await teclear(pagina, 'n');
        soltar();
        await esperarTexto(pagina, '#estado', 'terminó con el estado 0.');
        assert.equal(await texto(pagina, '#terminal'),
                     '10 4\nn\nPrograma auxiliar 3: manejo de excepciones.\n\nEntre dos números ' +
                     'separados\npor un espacio en blanco:   x/y = 2.50\n\n¿Una vez más? (s/n)> ');
        assert.deepEqual(fallos, []);
        await pagina.close();
    } finally {
        soltar();
        retenerElWasm = null;
    }
});

test('cinco millones de operandos no paran la página: sus temporizadores siguen mientras calcula', async () => {
    const {pagina, fallos} = await abrir();
    await esperarTexto(pagina, '#estado', 'espera una línea');
    await pagina.$eval('#entrada', (e) => { e.value = '1 '.repeat(5e6) + 'f'; });
    await pagina.press('#entrada', 'Enter');
    // A 100 ms timer fires while the program computes, and the echo of the
    // 10 MB typed is not laid out whole.
    assert.equal(await pagina.evaluate(() => new Promise((listo) => {
        setTimeout(() => listo(document.querySelector('#estado').textContent), 100);
    })), '');
    await esperarTexto(pagina, '#estado', 'terminó con el estado 0.');
    const aviso = '[Lo escrito antes no se muestra: el terminal guarda solo los últimos 100 000 caracteres.]\n';
    const terminal = await texto(pagina, '#terminal');
    assert.ok(terminal.startsWith(aviso));
    assert.ok(terminal.endsWith(' 1 1 f\n1\n\n'));
    assert.equal(terminal.length, aviso.length + 100000);
    assert.deepEqual(fallos, []);
    await pagina.close();
});

// Whether the Worker of a run is ended, within 10 s.
function cerrarse(trabajador) {
    return new Promise((hecho, fallo) => {
        const plazo = setTimeout(() => fallo(new Error('the Worker is still running')), 10000);
        trabajador.once('close', () => hecho(clearTimeout(plazo)));
    });
}

test('un programa que no acaba deja viva la página, y Detener u otro programa lo terminan', async () => {
    const {pagina, fallos} = await abrir('pruebas/');
    const lineas = async () => (await texto(pagina, '#terminal')).split('\n').length;
    const correr = async () => {
        await pagina.click('nav button[data-programa="sin_fin"]');
        await pagina.waitForFunction(() => document.querySelector('#terminal').textContent.includes('\n'));
    };
    await correr();
    const antes = await lineas();
    // A 100 ms timer of the page fires while the program goes on: its output
    // still comes, and nothing has ended it.
    await pagina.evaluate(() => new Promise((listo) => setTimeout(listo, 100)));
    assert.equal(await pagina.textContent('#estado'), '');
    await pagina.waitForFunction((n) => document.querySelector('#terminal').textContent.split('\n').length > n, antes);
    let cerrado = cerrarse(pagina.workers()[0]);
    await pagina.click('#parar');
    assert.equal(await pagina.textContent('#estado'),
                 'Detuviste el programa antes de que terminara. Para ejecutarlo de nuevo, pulsa su ' +
                 'botón, arriba.');
    assert.equal(await pagina.evaluate(() => document.activeElement.dataset.programa), 'sin_fin');
    await cerrado;

    await correr();
    cerrado = cerrarse(pagina.workers()[0]);
    await pagina.click('nav button[data-programa="calculadora_rpn"]');
    await cerrado;
    await esperarTexto(pagina, '#estado', 'espera una línea');
    assert.ok((await texto(pagina, '#terminal')).startsWith('Ejercicio 14'));
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('una excepción que nadie captura acaba en terminate, con el estado 134', async () => {
    const {pagina, fallos} = await abrir('pruebas/');
    await pagina.click('nav button[data-programa="division_excepciones"]');
    await esperarTexto(pagina, '#estado', 'espera una línea');
    await teclear(pagina, '1 0');
    await esperarTexto(pagina, '#estado', 'terminó con el estado 134');
    assert.equal(await texto(pagina, '#terminal .errores'),
                 "terminate called after throwing an instance of 'excepciones::DivisionPorCero'\n" +
                 '  what():    No puedo dividir por cero.\n');
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('en un teléfono y para un lector de pantalla', async () => {
    const {pagina, fallos} = await abrir('', {viewport: {width: 375, height: 740}, isMobile: true, hasTouch: true});
    await pagina.click('nav button[data-programa="division_excepciones"]');
    await esperarTexto(pagina, '#estado', 'espera una línea');
    await teclear(pagina, '1 0');
    const registro = pagina.getByRole('log');
    await esperarTexto(pagina, '#terminal .errores', 'No puedo');
    assert.ok((await registro.textContent()).includes('Salida de errores:   No puedo dividir por cero.'));
    assert.equal(await pagina.getAttribute('#terminal .tecleado', 'aria-hidden'), 'true');
    assert.equal(await pagina.getAttribute('a[href="README.html"]', 'lang'), 'en');
    for (const boton of await pagina.$$('button')) {
        assert.ok((await boton.boundingBox()).height >= 44, await boton.textContent());
    }
    assert.equal(await pagina.$eval('#entrada', (e) => getComputedStyle(e).fontSize), '16px');
    // The lesson below the run, and the page no wider than the phone.
    assert.ok((await pagina.locator('#leccion').boundingBox()).y > (await pagina.locator('#estado').boundingBox()).y);
    assert.equal(await pagina.evaluate(() => document.documentElement.scrollWidth), 375);
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('sin JavaScript, o abierta desde el disco, la página dice qué hacer', async () => {
    const sinJs = await browser.newPage({javaScriptEnabled: false});
    await sinJs.goto(direccion);
    assert.ok((await sinJs.textContent('noscript')).includes('JavaScript'));
    assert.equal(await sinJs.isVisible('#entrada'), false);
    await sinJs.close();

    const {pagina, fallos} = await abrir();
    await pagina.goto(pathToFileURL(join(sitio, 'index.html')).href);
    assert.ok((await pagina.textContent('#aviso')).includes('python3 -m http.server'));
    assert.equal(await pagina.isVisible('#entrada'), false);
    assert.deepEqual(fallos, []);
    await pagina.close();
});
