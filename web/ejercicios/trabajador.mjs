// The exercises' Worker: each compile blocks its thread for a second or
// more, so the compiler runs here, away from the page. It loads only when an
// exercise is opened; its files are kept in the Cache API for the next visit.

import {Taller} from './taller.mjs';

let taller = null;

// The compiler's files, from the cache when they are there. The name of the
// cache is the compiler's version: an upgrade fetches them anew, and the
// caches of other versions go.
async function guardarEnCache(version) {
    if (!('caches' in self)) {
        return;  // not a secure context: no cache, nothing else changes
    }
    const nombre = 'ejemplos-cpp-clang-' + version;
    for (const otra of await caches.keys()) {
        if (otra.startsWith('ejemplos-cpp-clang-') && otra !== nombre) {
            await caches.delete(otra);
        }
    }
    const cache = await caches.open(nombre);
    const traer = self.fetch.bind(self);
    self.fetch = async (peticion, opciones) => {
        const guardada = await cache.match(peticion);
        if (guardada) {
            return guardada;
        }
        const respuesta = await traer(peticion, opciones);
        if (respuesta.ok) {
            await cache.put(peticion, respuesta.clone());
        }
        return respuesta;
    };
}

async function cargar() {
    const datos = await (await fetch('datos.json')).json();
    await guardarEnCache(datos.version);
    const [{runClang}, wasi] = await Promise.all([import('./clang/bundle.js'),
                                                  import('./wasi/index.js')]);
    // Fetches and compiles the compiler's modules, saying how far it got.
    await runClang(null, {}, {
        fetchProgress: ({totalLength, doneLength}) =>
            postMessage({tipo: 'progreso', hecho: doneLength, total: totalLength}),
    });
    const traer = async (ruta) => new Uint8Array(await (await fetch(ruta)).arrayBuffer());
    taller = new Taller({runClang, wasi, datos, traer});
    await taller.iniciar();
    postMessage({tipo: 'listo'});
}

const cargado = cargar().catch((error) => postMessage({tipo: 'fallo', mensaje: String(error)}));

onmessage = async ({data}) => {
    await cargado;
    if (data.tipo === 'preparar') {
        // While the learner reads: what a verdict on these files will need,
        // built now; a verdict asked meanwhile waits for the same builds.
        await taller.ejecutarLosCasos(data.cambiados).catch(() => {});
    } else if (data.tipo === 'comprobar') {
        postMessage({tipo: 'juzgando'});  // the page's clock for a program that never ends
        try {
            const inicio = performance.now();
            const veredicto = await taller.veredicto(data.numero, data.cambiados);
            postMessage({tipo: 'veredicto', ...veredicto, ms: performance.now() - inicio});
        } catch (error) {
            postMessage({tipo: 'fallo', mensaje: String(error?.stack ?? error)});
        }
    }
};
