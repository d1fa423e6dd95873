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

async function volverAlOriginal(pagina) {
    await pagina.click('#originales');
    await pagina.click('#confirmar-originales');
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
    await volverAlOriginal(pagina);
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
    await volverAlOriginal(pagina);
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
    await volverAlOriginal(pagina);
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
    await volverAlOriginal(pagina);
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
    assert.match(veredicto, /El programa termina en abort\(\) \(la señal 6, SIGABRT\), como cuando nadie\s+captura/);
    await volverAlOriginal(pagina);
    assert.deepEqual(fallos, []);
    await pagina.close();
});

// estaticos2.cpp with its new title and main() as given: the mistakes of the
// table below that are only in main().
function conMain(cuerpo) {
    const original = readFileSync(join(raiz, 'estaticos/estaticos2.cpp'), 'utf8');
    return original.slice(0, original.indexOf('int main()')) + cuerpo;
}
const llamada = '    return estaticos::principal(\n        {.titulo = "Programa auxiliar 2: ' +
                '¿cuántos animales quedan?\\n\\n", .huecos = huecos});\n';
const tresHecho = () => resuelto('03-resto', ['calculadora/flujo_fichas.hpp', 'calculadora/motor_calc.cpp',
                                              'calculadora/motor_calc.hpp', 'calculadora/operacion.hpp']);
const sinCmath = () => {
    const archivos = seisHecho();
    archivos['excepciones/division.cpp'] = archivos['excepciones/division.cpp'].replace('#include <cmath>\n', '');
    return archivos;
};

// Learner mistakes, each with the key lines of what the learners' native
// build and judge say of it (build/ejercicios/juez NN, by hand). The paths
// are the same, relative; the native type names are GCC's ('int' where the
// page's Clang says 'std::int32_t' (aka 'int')), and the columns may differ.
const errores = [
    {que: "03's % without the -1 check", numero: '03', archivos: () => {
        const a = tresHecho();
        a['calculadora/motor_calc.cpp'] = a['calculadora/motor_calc.cpp'].replace(
            'return derecho == -1 ? 0 : izquierdo % derecho;', 'return izquierdo % derecho;');
        return a;
    }, veredicto: [/Caso ElMenorEntreMenosUno/,
                   /calculadora\/motor_calc\.cpp:30:\d+: runtime error: division of -2147483648 by -1 cannot be represented in type '/,
                   /El programa termina con el estado 1, y el ejercicio pide que termine con el\nestado 0\./]},
    {que: 'a signed overflow', numero: '01', archivos: () => ({'estaticos/estaticos2.cpp': conMain(
        'int main(int argc, char**) {\n    int grande = 2147483647;\n    grande += argc;\n' +
        '    if (grande == 0) {\n        return 1;\n    }\n' + llamada + '}\n')}),
     veredicto: [/estaticos\/estaticos2\.cpp:14:\d+: runtime error: signed integer overflow: 2147483647 \+ 1 cannot be represented in type 'int'/,
                 /termina con el estado 1/]},
    {que: 'a store through a null pointer', numero: '01', archivos: () => ({'estaticos/estaticos2.cpp': conMain(
        'int main(int argc, char**) {\n    int* contador = argc > 0 ? nullptr : &argc;\n' +
        '    *contador = 1;\n' + llamada + '}\n')}),
     veredicto: [/estaticos\/estaticos2\.cpp:14:\d+: runtime error: store to null pointer of type 'int'/,
                 /termina con el estado 1/]},
    {que: 'a stack overflow', numero: '01', archivos: () => ({'estaticos/estaticos2.cpp': conMain(
        'int profundidad(int n) { return 1 + profundidad(n + 1); }\n\nint main() {\n' +
        '    if (profundidad(0) == 0) {\n        return 1;\n    }\n' + llamada + '}\n')}),
     veredicto: [/lo detiene la señal 11 \(SIGSEGV\)/]},
    {que: 'a missing <cmath>', numero: '06', archivos: sinCmath,
     veredicto: [/^La construcción falla/],
     mensajes: [/excepciones\/division\.cpp:\d+:\d+: error: 'isinf' is not a member of 'std'/,
                /\nEl juez explica el primer error que reconoce[^]*\nEn excepciones\/division\.cpp, línea 16,\s+columna 14:\s+«std::isinf»\s+no\s+está\s+declarado/]},
    {que: 'a -Wswitch warning', numero: '03', archivos: () => {
        const a = tresHecho();
        a['calculadora/motor_calc.cpp'] = a['calculadora/motor_calc.cpp'].replace(
            /\n *case RESTO: return resto\(izquierdo, derecho\);/, '');
        return a;
    }, veredicto: [/Caso SieteEntreDos/, /El programa termina en abort\(\) \(la señal 6, SIGABRT\)/],
       mensajes: [/calculadora\/motor_calc\.cpp:\d+:\d+: warning: enumeration value 'RESTO' not handled in switch \[-Wswitch\]/,
                  /\nEl juez explica la primera advertencia que reconoce[^]*\nEn calculadora\/motor_calc\.cpp,\s+línea\s+\d+,\s+columna\s+\d+:\s+el\s+switch\s+no\s+tiene\s+ningún\s+case\s+para\s+el\s+enumerador\s+«RESTO»/]},
    // The page's Clang notes the missing ; at the next token, as GCC does:
    // the judge places it after the call, on its last line.
    {que: 'a missing ;', numero: '01', archivos: () => ({'estaticos/estaticos2.cpp': conMain(
        'int main() {\n' + llamada.replace('});', '})') + '}\n')}),
     veredicto: [/^La construcción falla/],
     mensajes: [/\nEn estaticos\/estaticos2\.cpp, línea 14,\s+columna\s+\d+:\s+falta\s+un\s+punto\s+y\s+coma/]},
    // wasm-ld names the learner's object, which the explanation does not.
    {que: 'a function declared and never defined', numero: '01', archivos: () => ({'estaticos/estaticos2.cpp': conMain(
        'int ausente();\n\nint main() {\n    if (ausente() == 0) {\n        return 1;\n    }\n' + llamada + '}\n')}),
     veredicto: [/^La construcción falla/],
     mensajes: [/undefined symbol: ausente\(\)/,
                /\nEl juez explica el primer error que reconoce[^]*\nEl\s+enlazador\s+no\s+encuentra\s+la\s+definición\s+de\s+«ausente\(\)»:(?![^]*\.o\b)/]},
    {que: 'an empty file', numero: '01', archivos: () => ({'estaticos/estaticos2.cpp': ''}),
     veredicto: [/^La construcción falla/], mensajes: [/^estaticos\/estaticos2\.cpp: el archivo está vacío\.$/m]},
];

test('los errores de quien aprende tienen en la página el veredicto nativo', async () => {
    for (const {que, numero, archivos, veredicto, mensajes = []} of errores) {
        const {pagina, fallos} = await abrir(numero);
        await escribir(pagina, archivos());
        const dicho = await comprobar(pagina);
        for (const linea of veredicto) {
            assert.match(dicho, linea, que);
        }
        for (const linea of mensajes) {
            assert.match(await pagina.textContent('#mensajes'), linea, que);
        }
        await volverAlOriginal(pagina);
        assert.deepEqual(fallos, [], que);
        await pagina.close();
    }
});

test('un programa que no termina se para a petición, no retiene otro ejercicio y tiene el plazo de cada caso', async () => {
    const {pagina, fallos} = await abrir('01');
    await escribir(pagina, {'estaticos/estaticos2.cpp': conMain(
        'int main() {\n    for (volatile unsigned i = 0;; i = i + 1) {\n    }\n}\n')});
    await pagina.evaluate(() => { document.getElementById('veredicto').textContent = ''; });
    await pagina.click('#comprobar');
    await pagina.click('#parar');
    assert.equal(await pagina.textContent('#veredicto'), 'Comprobación detenida: no hay veredicto.');

    // Another exercise opened mid-verdict has its own, with 01 not done.
    await pagina.click('#comprobar');
    await pagina.evaluate(() => { location.hash = '#ejercicio-02'; });
    await pagina.waitForSelector('textarea[data-ruta="excepciones/programa.cpp"]');
    assert.ok((await comprobar(pagina)).startsWith(`Hechos: 0 de ${total}\n\nEl ejercicio 02 (`));

    await pagina.evaluate(() => { location.hash = '#ejercicio-01'; });
    await pagina.waitForSelector('textarea[data-ruta="estaticos/estaticos2.cpp"]');
    const veredicto = await comprobar(pagina);
    assert.match(veredicto, /Caso Estaticos2TieneElNuevo: estaticos2, sin entrada\./);
    assert.match(veredicto, /El programa no termina: a los 10 segundos sigue en marcha y el juez lo\ndetiene, con todos los procesos que haya creado;/);
    assert.match(veredicto, /Qué falta: el título nuevo de estaticos2\./);
    await volverAlOriginal(pagina);
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('dos pestañas van a la par, el almacén borrado se nota, y volver a los originales pregunta y se deshace', async () => {
    const ruta = 'excepciones/programa.cpp';
    const area = `textarea[data-ruta="${ruta}"]`;
    const a = await abrir('02');
    const b = await abrir('02');
    const original = await a.pagina.inputValue(area);
    const editado = original.replace('setprecision(2)', 'setprecision(3)');
    await a.pagina.fill(area, editado);
    await b.pagina.waitForFunction(([selector, texto]) => document.querySelector(selector).value === texto,
                                   [area, editado]);
    assert.match(await b.pagina.textContent('#aviso'), /excepciones\/programa\.cpp cambió en otra pestaña/);
    await a.pagina.close();

    // Cleared with no event to tell: noticed at the next verdict, and kept again.
    await b.pagina.evaluate(() => localStorage.clear());
    await comprobar(b.pagina);
    assert.match(await b.pagina.textContent('#aviso'), /se borró con la página abierta/);
    assert.equal(await b.pagina.evaluate((r) => localStorage.getItem('ejemplos-cpp:archivo:' + r), ruta),
                 editado);

    await b.pagina.click('#originales');
    assert.equal(await b.pagina.inputValue(area), editado);
    assert.match(await b.pagina.textContent('#confirmacion'),
                 /excepciones\/programa\.cpp \(es también del ejercicio 06, que lo verá con su texto original\)/);
    await b.pagina.click('#confirmar-originales');
    assert.equal(await b.pagina.inputValue(area), original);
    await b.pagina.click('#deshacer');
    assert.equal(await b.pagina.inputValue(area), editado);
    await volverAlOriginal(b.pagina);
    assert.deepEqual([...a.fallos, ...b.fallos], []);
    await b.pagina.close();
});

test('la página habla de la página: el enunciado, el veredicto, el enlazador y el compilador guardado', async () => {
    const {pagina, fallos} = await abrir('01');
    const pistas = await pagina.getAttribute('.enunciado a[href$="pistas.html"]', 'href');
    assert.equal(pistas, 'ejercicios/01-titulo/pistas.html');
    assert.equal((await pagina.request.get(direccion + pistas)).status(), 200);
    const enunciado = await pagina.textContent('.enunciado');
    assert.match(enunciado, /pulsa «Comprobar», debajo de los archivos/);
    assert.doesNotMatch(enunciado, /cmake --build/);

    await comprobar(pagina);
    assert.equal(await pagina.getAttribute('#veredicto a[href^="#"]', 'href'), '#ejercicio-01');
    assert.equal(await pagina.getAttribute('#veredicto a[href$=".html"]', 'href'), pistas);
    assert.match(await pagina.textContent('#cuenta'), /se cuenta en orden/);

    await escribir(pagina, {'estaticos/estaticos2.cpp': conMain('int falta();\n\nint main() { return falta(); }\n')});
    await comprobar(pagina);
    assert.match(await pagina.textContent('#mensajes'), /estaticos\/estaticos2\.cpp\.o: undefined symbol: falta\(\)/);
    await escribir(pagina, {'estaticos/estaticos2.cpp': conMain('')});
    await comprobar(pagina);
    assert.match(await pagina.textContent('#mensajes'), /^Ninguno de los archivos de estaticos2 define main\(\)/m);
    await volverAlOriginal(pagina);

    // Every status said after a reload, the compiler being in the Cache API.
    await pagina.addInitScript(() => {
        window.estados = [];
        new MutationObserver(() => {
            const estado = document.getElementById('estado-ejercicio')?.textContent;
            if (estado && estado !== window.estados.at(-1)) {
                window.estados.push(estado);
            }
        }).observe(document, {subtree: true, childList: true, characterData: true});
    });
    await pagina.reload();
    await pagina.waitForFunction(() => window.estados.includes('El compilador está listo.'), null,
                                 {timeout: plazo});
    const estados = await pagina.evaluate(() => window.estados);
    assert.ok(estados.some((e) => /ya guardado en este navegador/.test(e)), estados.join(' | '));
    assert.ok(!estados.some((e) => /Descargando/.test(e)), estados.join(' | '));
    assert.deepEqual(fallos, []);
    await pagina.close();
});

test('una unidad compilada se guarda para la próxima visita, y la invalida cualquier archivo que lee', async () => {
    const {pagina, fallos} = await abrir('01');
    // The learner's file reads a header the lesson's did not.
    await escribir(pagina, {'estaticos/estaticos2.cpp': conMain(
        'int main() {\n    if (calculadora::COCIENTE != 3) {\n        return 1;\n    }\n' + llamada + '}\n')
        .replace('#include "estaticos/programa.hpp"\n', '#include "calculadora/operacion.hpp"\n#include "estaticos/programa.hpp"\n')});
    const hecho = await comprobar(pagina);
    assert.match(hecho, /¡Ejercicio 01 hecho!/);
    await pagina.reload();
    await pagina.waitForSelector('#comprobar');
    assert.equal(await comprobar(pagina), hecho);
    assert.ok((await pagina.evaluate(() => caches.keys())).some((c) => c.startsWith('ejemplos-cpp-objetos-')));

    await pagina.evaluate(() => { location.hash = '#ejercicio-03'; });
    const operacion = 'textarea[data-ruta="calculadora/operacion.hpp"]';
    await pagina.waitForSelector(operacion);
    await pagina.fill(operacion, (await pagina.inputValue(operacion)).replace('COCIENTE = 3', 'COCIENTE = 5'));
    await pagina.evaluate(() => { location.hash = '#ejercicio-01'; });
    await pagina.waitForSelector('textarea[data-ruta="estaticos/estaticos2.cpp"]');
    assert.match(await comprobar(pagina), /El programa termina con el estado 1/);
    await volverAlOriginal(pagina);
    await pagina.evaluate(() => { location.hash = '#ejercicio-03'; });
    await pagina.waitForSelector(operacion);
    await volverAlOriginal(pagina);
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

// A verdict as the page shows it, with how it compiled each unit (with
// which PCH, or whole); then, the PCHs for the next verdict built.
async function juzgar(pagina, archivos) {
    await escribir(pagina, archivos);
    const hechos = await pagina.evaluate(() => Number(document.body.dataset.preambulos ?? 0));
    const veredicto = await comprobar(pagina);
    const resultado = {veredicto, mensajes: await pagina.textContent('#mensajes'),
                       usos: JSON.parse(await pagina.getAttribute('#veredicto', 'data-preambulos'))};
    await pagina.waitForFunction((n) => Number(document.body.dataset.preambulos ?? 0) > n, hechos,
                                 {timeout: plazo});
    return resultado;
}

// Exercise 04's estaticos/animal.cpp, whose preamble is its first three
// lines, and whose first standard headers are animal.hpp's two: each row
// judges «antes», so that the PCHs are built, then «ahora», which must
// compile animal.cpp as given, and say what the whole compile says: the
// first verdict of a page in a new browser's profile, which has no PCH.
const animal = readFileSync(join(raiz, 'estaticos/animal.cpp'), 'utf8');
const cabeceraDeAnimal = readFileSync(join(raiz, 'estaticos/animal.hpp'), 'utf8');
const conAnimal = (cuerpo) => animal.replace('Animal::Animal() { ++cuenta; }', cuerpo);
const preambulos = [
    {que: 'the file still begins with the lines',
     antes: {'estaticos/animal.cpp': conAnimal('Animal::Animal() { ++cuenta; }\n// uno')},
     ahora: {'estaticos/animal.cpp': conAnimal('Animal::Animal() {\n    int sinUsar = 0;\n    ++cuenta;\n}')},
     usa: 'conPreambulo', mensajes: /^estaticos\/animal\.cpp:8:9: warning: unused variable 'sinUsar'/m},
    {que: 'an include removed',
     antes: {'estaticos/animal.cpp': conAnimal('Animal::Animal() { ++cuenta; }\n// dos')},
     ahora: {'estaticos/animal.cpp': animal.replace('#include <ostream>\n', '')},
     usa: 'conEstandar', mensajes: /^estaticos\/animal\.cpp:\d+:\d+: error: invalid operands to binary expression/m},
    {que: "a project header edited, to the new header's meaning",
     antes: {'estaticos/animal.cpp': conAnimal('Animal::Animal() { ++cuenta; }\n// tres')},
     ahora: {'estaticos/animal.hpp': cabeceraDeAnimal.replace('virtual std::int16_t getEdad', 'virtual std::int32_t getEdad')},
     usa: 'conEstandar', mensajes: /^estaticos\/animal\.cpp:14:22: error: return type of out-of-line definition of 'estaticos::Animal::getEdad' differs/m},
    {que: 'a warning in a project header of the preamble, still said',
     antes: {'estaticos/animal.hpp': cabeceraDeAnimal.replace('namespace estaticos {', 'namespace estaticos {\n\ninline int nada(int sinUso) { return 0; }'),
             'estaticos/animal.cpp': conAnimal('Animal::Animal() { ++cuenta; }\n// cuatro')},
     ahora: {'estaticos/animal.cpp': conAnimal('Animal::Animal() { ++cuenta; }\n// cinco')},
     usa: 'conEstandar', mensajes: /^\.\/estaticos\/animal\.hpp:8:21: warning: unused parameter 'sinUso'/m},
    {que: 'a #define before the includes, which takes effect',
     antes: {'estaticos/animal.cpp': conAnimal('Animal::Animal() { ++cuenta; }\n// seis')},
     ahora: {'estaticos/animal.cpp': '#define virtual\n' + conAnimal('Animal::Animal() { ++cuenta; }\n// seis')},
     usa: 'completa', mensajes: /^\.\/estaticos\/animal\.hpp:\d+:\d+: error: only virtual member functions can be marked 'override'/m},
    {que: 'a declaration in a project header before its standard includes',
     antes: {'estaticos/animal.cpp': conAnimal('Animal::Animal() { ++cuenta; }\n// siete')},
     ahora: {'estaticos/animal.hpp': cabeceraDeAnimal.replace('#pragma once\n', '#pragma once\n\nusing Edad = short;\n')},
     usa: 'completa', mensajes: /^$/},
];

test('una cabecera precompilada del preámbulo se usa solo si da lo mismo que compilarlo todo', async () => {
    const {pagina, fallos} = await abrir('04');
    for (const {que, antes, ahora, usa, mensajes} of preambulos) {
        await juzgar(pagina, {'estaticos/animal.hpp': cabeceraDeAnimal, ...antes});
        const estado = {'estaticos/animal.hpp': cabeceraDeAnimal, ...antes, ...ahora};
        const {usos, ...dicho} = await juzgar(pagina, estado);
        assert.equal(usos['estaticos/animal.cpp'], usa, que);
        assert.match(dicho.mensajes, mensajes, que);

        // The same files saved (another exercise's among them), no PCH.
        const nuevo = await browser.newContext({storageState: await contexto.storageState()});
        const otra = await nuevo.newPage();
        await otra.goto(direccion + '#ejercicio-04');
        await otra.waitForSelector('#comprobar');
        const {usos: enteras, ...todo} = await juzgar(otra, estado);
        assert.ok(Object.values(enteras).every((uso) => uso === 'completa'), que);
        assert.deepEqual(dicho, todo, que);
        await nuevo.close();
    }
    await volverAlOriginal(pagina);
    assert.deepEqual(fallos, []);
    await pagina.close();
});
