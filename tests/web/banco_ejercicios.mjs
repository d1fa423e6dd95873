// The exercises' page, measured in headless Chromium: the first verdict from
// a cold cache (the compiler downloaded, compiled, the lesson's file built
// and the cases run), an edit's verdict after it, the first verdict of a
// second visit (the compiler from the Cache API), and the bytes that went
// over the wire, compressed as a static host sends them (gzip). It prints
// figures and asserts nothing:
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
let enviados = 0;
const comprimidos = new Map();
const servidor = createServer((peticion, respuesta) => {
    let ruta = normalize(decodeURIComponent(new URL(peticion.url, 'http://x').pathname));
    ruta = ruta === '/' ? '/index.html' : ruta;
    try {
        if (!comprimidos.has(ruta)) {
            comprimidos.set(ruta, gzipSync(readFileSync(join(sitio, ruta))));
        }
        const cuerpo = comprimidos.get(ruta);
        enviados += cuerpo.length;
        respuesta.writeHead(200, {'Content-Type': tipos[extname(ruta)] || 'application/octet-stream',
                                  'Content-Encoding': 'gzip'});
        respuesta.end(cuerpo);
    } catch {
        respuesta.writeHead(404).end();
    }
});
await new Promise((listo) => servidor.listen(0, '127.0.0.1', listo));
const direccion = `http://127.0.0.1:${servidor.address().port}/`;
const browser = await abrirChromium();

async function veredicto(pagina) {
    await pagina.evaluate(() => { document.getElementById('veredicto').textContent = ''; });
    const inicio = Date.now();
    await pagina.click('#comprobar');
    await pagina.waitForFunction(() => document.getElementById('veredicto').textContent !== '',
                                 null, {timeout: 300000});
    return (Date.now() - inicio) / 1000;
}

const contexto = await browser.newContext();
let pagina = await contexto.newPage();
enviados = 0;
let inicio = Date.now();
await pagina.goto(direccion + '#ejercicio-01');
await pagina.waitForSelector('#comprobar');
const area = 'textarea[data-ruta="estaticos/estaticos2.cpp"]';
const original = await pagina.inputValue(area);
await pagina.fill(area, original.replace('métodos estáticos.', '¿cuántos animales quedan?'));
await pagina.waitForSelector('#carga', {state: 'hidden', timeout: 300000});
const cargado = (Date.now() - inicio) / 1000;
await veredicto(pagina);
const primero = (Date.now() - inicio) / 1000;
const bytes = enviados;
await pagina.fill(area, original.replace('métodos estáticos.', 'otro título'));
const edicion = await veredicto(pagina);
await pagina.click('#originales');
await pagina.close();

pagina = await contexto.newPage();
enviados = 0;
inicio = Date.now();
await pagina.goto(direccion + '#ejercicio-01');
await pagina.waitForSelector('#comprobar');
await veredicto(pagina);
const segundo = (Date.now() - inicio) / 1000;

console.log(`first verdict, cold cache (page opened to verdict):   ${primero.toFixed(1)} s`);
console.log(`  of which the compiler's load (fetched and compiled):   ${cargado.toFixed(1)} s`);
console.log(`  downloaded for it (gzip):                             ${(bytes / 1e6).toFixed(1)} MB`);
console.log(`an edit's verdict:                                      ${edicion.toFixed(1)} s`);
console.log(`first verdict of a second visit (compiler from cache):  ${segundo.toFixed(1)} s`);
console.log(`  downloaded for it (gzip):                             ${(enviados / 1e6).toFixed(1)} MB`);
await browser.close();
servidor.close();
