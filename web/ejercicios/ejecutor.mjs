// Where a learner's program runs, one case at a time: a Worker of its own,
// so that the exercises' Worker can end a run at the judge's limit, or when
// the learner stops it, by ending this Worker, and keep its compiler. What
// the program writes is sent as it writes it, for a run that never ends.

import * as wasi from './wasi/index.js';
import {ejecutarModulo} from './compilar_y_ejecutar.mjs';

onmessage = async ({data: {modulo, entrada}}) => {
    const resultado = await ejecutarModulo(wasi, modulo, entrada, ['programa'],
                                           (flujo, bytes) => postMessage({tipo: 'escrito', flujo, bytes}));
    postMessage({tipo: 'fin', resultado});
};
