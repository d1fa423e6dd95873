// The second compiler, in a Worker of its own: it builds the preambles'
// PCHs that the verdicts' Worker asks for after a verdict, so that a build
// of one, several seconds long, never holds up the next verdict.

import {prepararLaDescarga} from './descarga.mjs';

let cargado = null;  // the first message loads the compiler; the others wait for it

onmessage = async ({data}) => {
    if (data.tipo === 'cargar') {
        cargado = prepararLaDescarga(data).then(() => import('./clang/bundle.js'));
        return;
    }
    const errores = [];
    const guardar = (bytes) => bytes && errores.push(bytes);
    let hechos = {};
    try {
        const {runClang} = await cargado;
        hechos = await runClang(data.argumentos, data.archivos,
                                {stdout: guardar, stderr: guardar, decodeASCII: false});
    } catch {}
    const mensajes = errores.map((b) => typeof b === 'string' ? b : new TextDecoder().decode(b)).join('');
    const salida = hechos['preambulo.pch'];
    postMessage({id: data.id, hechos: salida ? {'preambulo.pch': salida} : {}, mensajes},
                salida ? [salida.buffer] : []);
};
