// The second compiler, in a Worker of its own: it builds the preambles'
// PCHs that the verdicts' Worker asks for after a verdict, so that a build
// of one, several seconds long, never holds up the next verdict.

import {clang} from './compilar_y_ejecutar.mjs';
import {prepararLaDescarga} from './descarga.mjs';

let cargado = null;  // the first message loads the compiler; the others wait for it

onmessage = async ({data}) => {
    if (data.tipo === 'cargar') {
        cargado = prepararLaDescarga(data).then(() => import('./clang/bundle.js'));
        return;
    }
    const {runClang} = (await cargado?.catch(() => null)) ?? {};
    const {hechos, mensajes} = runClang ? await clang(runClang, data.argumentos, data.archivos)
                                        : {hechos: {}, mensajes: ''};
    const salida = hechos['preambulo.pch'];
    postMessage({id: data.id, hechos: salida ? {'preambulo.pch': salida} : {}, mensajes},
                salida ? [salida.buffer] : []);
};
