// The exercises' Worker: each compile blocks its thread for a second or
// more, so the compiler runs here, away from the page. It loads only when an
// exercise is opened; its files are kept in the Cache API for the next visit.

import {Taller, juntar} from './compilar_y_ejecutar.mjs';
import {prepararLaDescarga} from './descarga.mjs';

let taller = null;
const altos = new Map();  // each verdict's stop, by its id

// A learner's program on a case's input, in the runs' Worker, ended at the
// judge's limit as natively, or when the verdict is stopped.
let ejecutor = null;
let enMarcha = null;  // the run going on: {terminar(fin)}
let cola = Promise.resolve();  // one run at a time, whichever verdict asks
function correr(modulo, entrada, segundos, alto) {
    const turno = cola.then(() => alto?.parado
        ? {fin: 'PARADO', estado: 0, porQue: '', salida: '', errores: ''}
        : correrYa(modulo, entrada, segundos));
    cola = turno;
    return turno;
}
function correrYa(modulo, entrada, segundos) {
    ejecutor ??= new Worker(new URL('ejecutor.mjs', import.meta.url), {type: 'module'});
    return new Promise((resolver) => {
        const escritos = {1: [], 2: []};
        const terminar = (fin) => {
            clearTimeout(plazo);
            enMarcha = null;
            if (fin) {  // it did not end by itself: its Worker goes, what it wrote stays
                ejecutor?.terminate();
                ejecutor = null;
                resolver({fin, estado: 0, porQue: '', salida: juntar(escritos[1]),
                          errores: juntar(escritos[2])});
            }
        };
        const plazo = setTimeout(() => terminar('SIN_TERMINAR'), segundos * 1000);
        enMarcha = {terminar};
        ejecutor.onmessage = ({data}) => {
            if (data.tipo === 'escrito') {
                escritos[data.flujo].push(data.bytes);
            } else {
                terminar(null);
                resolver(data.resultado);
            }
        };
        ejecutor.postMessage({modulo, entrada});
    });
}

// The learner's compiled units, kept in the Cache API for the next visit,
// each under a digest of its name (the texts it was compiled from); its
// body is the compiler's messages' length, the messages and the object.
// The PCHs are kept the same way, with no messages.
async function almacenDeObjetos(version) {
    if (!('caches' in self)) {
        return undefined;
    }
    const nombre = 'ejemplos-cpp-objetos-' + version;
    for (const otra of await caches.keys()) {
        if (otra.startsWith('ejemplos-cpp-objetos-') && otra !== nombre) {
            await caches.delete(otra);
        }
    }
    const cache = await caches.open(nombre);
    const direccion = async (clave) => {
        const resumen = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(clave));
        const cifras = [...new Uint8Array(resumen)].map((b) => b.toString(16).padStart(2, '0'));
        return new URL('objetos-del-aprendiz/' + cifras.join(''), import.meta.url).href;
    };
    return {
        async leer(clave) {
            const guardada = await cache.match(await direccion(clave));
            if (!guardada) {
                return null;
            }
            const bytes = new Uint8Array(await guardada.arrayBuffer());
            const largo = new DataView(bytes.buffer).getUint32(0);
            return {mensajes: new TextDecoder().decode(bytes.subarray(4, 4 + largo)),
                    objeto: bytes.slice(4 + largo)};
        },
        async guardar(clave, {objeto, mensajes}) {
            const texto = new TextEncoder().encode(mensajes);
            const bytes = new Uint8Array(4 + texto.length + objeto.length);
            new DataView(bytes.buffer).setUint32(0, texto.length);
            bytes.set(texto, 4);
            bytes.set(objeto, 4 + texto.length);
            await cache.put(await direccion(clave), new Response(bytes));
        },
        async borrar(clave) {
            await cache.delete(await direccion(clave));
        },
    };
}

// The preambles' PCHs are built in a Worker of their own, started by the
// first one asked for, after the first verdict.
function aparte({version, comprimidos}) {
    let segundo = null;
    const encargos = new Map();
    let ultimo = 0;
    return (argumentos, archivos) => {
        if (!segundo) {
            segundo = new Worker(new URL('preambulos.mjs', import.meta.url), {type: 'module'});
            segundo.onmessage = ({data}) => {
                encargos.get(data.id)?.(data);
                encargos.delete(data.id);
            };
            segundo.postMessage({tipo: 'cargar', version, comprimidos});
        }
        const id = ++ultimo;
        segundo.postMessage({tipo: 'precompilar', id, argumentos, archivos});
        return new Promise((resolver) => encargos.set(id, resolver));
    };
}

async function cargar() {
    const datos = await (await fetch('datos.json')).json();
    await prepararLaDescarga(datos);
    const [{runClang}, wasi] = await Promise.all([import('./clang/bundle.js'),
                                                  import('./wasi/index.js')]);
    // Fetches and compiles the compiler's modules, saying how far it got.
    await runClang(null, {}, {
        fetchProgress: ({totalLength, doneLength}) =>
            postMessage({tipo: 'progreso', hecho: doneLength, total: totalLength}),
    });
    const traer = async (ruta) => new Uint8Array(await (await fetch(ruta)).arrayBuffer());
    taller = new Taller({runClang, wasi, datos, traer, correr, aparte: aparte(datos),
                         almacen: await almacenDeObjetos(datos.version)});
    await taller.iniciar();
    postMessage({tipo: 'listo'});
}

const cargado = cargar().catch((error) => postMessage({tipo: 'fallo', mensaje: String(error)}));

onmessage = async ({data}) => {
    if (data.tipo === 'parar') {
        // Heard at once while a program runs; during a compile, once it ends.
        if (altos.has(data.id)) {
            altos.get(data.id).parado = true;
            enMarcha?.terminar('PARADO');
        }
        return;
    }
    await cargado;
    if (data.tipo === 'preparar') {
        // While the learner reads: the programs a verdict on these files will
        // need, built now, and none run; a verdict asked meanwhile waits for
        // the same builds.
        await taller.construirTodo(data.cambiados).catch(() => {});
    } else if (data.tipo === 'comprobar') {
        const alto = {parado: false};
        altos.set(data.id, alto);
        try {
            const inicio = performance.now();
            taller.usos.clear();
            const veredicto = await taller.veredicto(data.numero, data.cambiados, alto);
            // How the units this verdict compiled were compiled, with a PCH
            // or not: what the page's tests look at.
            const preambulos = Object.fromEntries(taller.usos);
            postMessage({tipo: 'veredicto', id: data.id, ...veredicto, preambulos,
                         ms: performance.now() - inicio});
            // Then, with the verdict said, the PCHs for the next one; a
            // message says when they are built (or could not be).
            taller.prepararPreambulos(data.cambiados).catch(() => {})
                .then(() => postMessage({tipo: 'preambulos', id: data.id}));
        } catch (error) {
            postMessage(alto.parado ? {tipo: 'parado', id: data.id}
                                    : {tipo: 'fallo', id: data.id, mensaje: String(error?.stack ?? error)});
        } finally {
            altos.delete(data.id);
        }
    }
};
