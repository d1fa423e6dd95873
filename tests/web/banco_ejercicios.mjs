// The exercises' page, measured in headless Chromium: the first verdict from
// a cold cache (the compiler downloaded, compiled, the lesson's file built
// and the cases run), an edit's verdict and a header's after it (medians of
// 5, each once the PCHs built after the verdict before are ready), the
// first verdict when coming back with six exercises edited (the compiler
// and the edited units from the Cache API), and the bytes that went over
// the wire from a host that sends the files as they are (as python3 -m
// http.server does) and from one that compresses them (gzip, but not what
// is gzipped already). It prints figures and asserts
// nothing:
//
//     node tests/web/banco_ejercicios.mjs
//
// The site is EJEMPLOS_SITIO, or build/web/sitio; Chromium is CHROMIUM, or
// chromium on PATH.

import {createServer} from 'node:http';
import {readFileSync} from 'node:fs';
import {extname, join, normalize} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {abrirChromium, tipos} from './navegador.mjs';

const sitio = process.env.EJEMPLOS_SITIO ||
    fileURLToPath(new URL('../../build/web/sitio', import.meta.url));

// A static host, compressing or not, that counts what it sends.
async function servidor(comprimir) {
    const enviado = {bytes: 0};
    const cuerpos = new Map();
    const http = createServer((peticion, respuesta) => {
        let ruta = normalize(decodeURIComponent(new URL(peticion.url, 'http://x').pathname));
        ruta = ruta === '/' ? '/index.html' : ruta;
        try {
            const conGzip = comprimir && !ruta.endsWith('.gz');
            if (!cuerpos.has(ruta)) {
                const contenido = readFileSync(join(sitio, ruta));
                cuerpos.set(ruta, conGzip ? gzipSync(contenido) : contenido);
            }
            const cuerpo = cuerpos.get(ruta);
            enviado.bytes += cuerpo.length;
            respuesta.writeHead(200, {'Content-Type': tipos[extname(ruta)] || 'application/octet-stream',
                                      ...(conGzip ? {'Content-Encoding': 'gzip'} : {})});
            respuesta.end(cuerpo);
        } catch {
            respuesta.writeHead(404).end();
        }
    });
    await new Promise((listo) => http.listen(0, '127.0.0.1', listo));
    return {http, enviado, direccion: `http://127.0.0.1:${http.address().port}/`};
}

const browser = await abrirChromium();

// A verdict's time; then, untimed, the wait for the PCHs built after it,
// so that the next verdict is measured as a learner who edits at a human
// pace gets it.
async function veredicto(pagina, alFin = () => {}) {
    await pagina.evaluate(() => { document.getElementById('veredicto').textContent = ''; });
    const hechos = await pagina.evaluate(() => Number(document.body.dataset.preambulos ?? 0));
    const inicio = Date.now();
    await pagina.click('#comprobar');
    await pagina.waitForFunction(() => document.getElementById('veredicto').textContent !== '',
                                 null, {timeout: 300000});
    const segundos = (Date.now() - inicio) / 1000;
    alFin();
    await pagina.waitForFunction((n) => Number(document.body.dataset.preambulos ?? 0) > n, hechos,
                                 {timeout: 300000});
    return segundos;
}

async function abrir(contexto, direccion, numero) {
    const pagina = await contexto.newPage();
    await pagina.goto(direccion + '#ejercicio-' + numero);
    await pagina.waitForSelector('#comprobar');
    return pagina;
}

const mediana = (valores) => [...valores].sort((a, b) => a - b)[Math.floor(valores.length / 2)];

// Each edit a text not compiled before, so that each is compiled.
async function ediciones(pagina, ruta, cambiar) {
    const area = `textarea[data-ruta="${ruta}"]`;
    const original = await pagina.inputValue(area);
    const tiempos = [];
    for (let k = 1; k <= 5; ++k) {
        await pagina.fill(area, cambiar(original, k));
        tiempos.push(await veredicto(pagina));
    }
    await pagina.fill(area, original);
    return mediana(tiempos);
}

const plano = await servidor(false);
const contexto = await browser.newContext();
let inicio = Date.now();
let pagina = await abrir(contexto, plano.direccion, '01');
const titulo = 'textarea[data-ruta="estaticos/estaticos2.cpp"]';
const original = await pagina.inputValue(titulo);
await pagina.fill(titulo, original.replace('métodos estáticos.', '¿cuántos animales quedan?'));
await pagina.waitForSelector('#carga', {state: 'hidden', timeout: 300000});
const cargado = (Date.now() - inicio) / 1000;
let primero;
await veredicto(pagina, () => { primero = (Date.now() - inicio) / 1000; });
const bytesPlano = plano.enviado.bytes;
const edicion = await ediciones(pagina, 'estaticos/estaticos2.cpp',
                                (texto, k) => texto.replace('¿cuántos animales quedan?', `título ${k}`));
await pagina.close();

pagina = await abrir(contexto, plano.direccion, '04');
const cabecera = await ediciones(pagina, 'estaticos/programa.hpp',
                                 (texto, k) => texto + `\n// cambio ${k}\n`);

// Six exercises edited and checked, each a file of its own, then a new visit.
const editados = ['01', '02', '03', '04', '06', '07'];
for (const numero of editados) {
    await pagina.evaluate((n) => { location.hash = '#ejercicio-' + n; }, numero);
    await pagina.waitForFunction((n) => document.querySelector('.camino') &&
                                        location.hash === '#ejercicio-' + n, numero);
    const area = await pagina.$('textarea');
    await area.fill((await area.inputValue()) + `\n// editado en el ${numero}\n`);
    await veredicto(pagina);  // as a learner checks each
}
await pagina.close();
inicio = Date.now();
pagina = await abrir(contexto, plano.direccion, '07');
let vuelta;
await veredicto(pagina, () => { vuelta = (Date.now() - inicio) / 1000; });
await pagina.close();

const comprimido = await servidor(true);
const otro = await browser.newContext();
pagina = await abrir(otro, comprimido.direccion, '01');
await pagina.waitForSelector('#carga', {state: 'hidden', timeout: 300000});
await veredicto(pagina);
const bytesComprimido = comprimido.enviado.bytes;

const mb = (bytes) => (bytes / 1e6).toFixed(1) + ' MB';
console.log(`first verdict, cold cache (page opened to verdict):      ${primero.toFixed(1)} s`);
console.log(`  of which the compiler's load (fetched and compiled):      ${cargado.toFixed(1)} s`);
console.log(`  sent by a host that does not compress:                   ${mb(bytesPlano)}`);
console.log(`  sent by a host that compresses (gzip):                   ${mb(bytesComprimido)}`);
console.log(`an edit's verdict (median of 5):                           ${edicion.toFixed(1)} s`);
console.log(`a header's edit's verdict (median of 5):                   ${cabecera.toFixed(1)} s`);
console.log(`back with six exercises edited (page opened to verdict):   ${vuelta.toFixed(1)} s`);
await browser.close();
plano.http.close();
comprimido.http.close();
