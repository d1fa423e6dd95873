'use strict';

// A run in a Worker of its own, so that the page stays alive whatever the
// program does, and ending the Worker ends the run at any point: a loop
// that never reads is stopped too. One Worker is one run.
//
// The page sends orders, {orden, ...}, and hears events, {suceso, ...}:
//   {orden: 'correr', programa}     loads programa.js and starts its main()
//   {orden: 'entrada', bytes}       bytes for standard input, after what was sent before
//   {orden: 'fin'}                  the end of standard input
//   {suceso: 'empieza'}             main() has started
//   {suceso: 'salida', descriptor, bytes}   what the program wrote on 1 or 2
//   {suceso: 'espera'}              a read waits, and nothing is pending
//   {suceso: 'fin', estado}         the run ended with that exit status
//   {suceso: 'anormal', texto}      it could not start, or ended with no status
// The streams are the run's, whatever runs: another kind of run (a program
// compiled in the page, say) is one more entry in `ordenes`, and uses the
// same Consola and the same events.
//
// A read waits without blocking the Worker: Asyncify unwinds the program
// until the page's message comes (consola.js). Blocking on Atomics.wait
// instead would need a SharedArrayBuffer, which a page has only when the
// server sends it cross-origin isolated, and a plain static server does not.

const avisar = (mensaje, transferir) => postMessage(mensaje, transferir || []);

// A run's standard streams, as consola.js asks for them: a read takes what
// was sent and not read yet, in order, up to what fits, and waits while
// there is nothing; after the end of the input it reads the end.
class Consola {
    constructor() {
        this.pendiente = new Uint8Array(0);
        this.acabada = false;
        this.espera = null;  // a read waiting for input: {cabe, resolver}
    }

    leer(descriptor, cabe) {
        return new Promise((resolver) => {
            this.espera = {cabe, resolver};
            this.servir();
            if (this.espera) {
                avisar({suceso: 'espera'});
            }
        });
    }

    escribir(descriptor, bytes) {
        avisar({suceso: 'salida', descriptor, bytes}, [bytes.buffer]);
    }

    anadir(bytes) {
        const juntos = new Uint8Array(this.pendiente.length + bytes.length);
        juntos.set(this.pendiente);
        juntos.set(bytes, this.pendiente.length);
        this.pendiente = juntos;
        this.servir();
    }

    acabar() {
        this.acabada = true;
        this.servir();
    }

    servir() {
        if (!this.espera || (this.pendiente.length === 0 && !this.acabada)) {
            return;
        }
        const {cabe, resolver} = this.espera;
        this.espera = null;
        resolver(this.pendiente.slice(0, cabe));
        this.pendiente = this.pendiente.slice(cabe);
    }
}

const consola = new Consola();

// A program of the site, built by Emscripten with consola.js: its factory,
// crear_<programa>(), gives the module, whose main() runs as an
// asynchronous call. abort() in main() (std::terminate's end) is SIGABRT's
// status, 128 + 6, as a shell gives it; before main(), it is a load that
// failed.
async function correrPrograma({programa}) {
    let enMain = false;
    let abortado = false;
    try {
        importScripts(programa + '.js');
    } catch (error) {
        avisar({suceso: 'anormal', texto: 'no se pudo cargar ' + programa + '.js'});
        return;
    }
    try {
        const modulo = await self['crear_' + programa]({consola, onAbort: () => { abortado = enMain; }});
        enMain = true;
        avisar({suceso: 'empieza'});
        const estado = await modulo.ccall('main', 'number', ['number', 'number'], [0, 0], {async: true});
        avisar({suceso: 'fin', estado});
    } catch (error) {
        avisar(abortado ? {suceso: 'fin', estado: 134} : {suceso: 'anormal', texto: String(error)});
    }
}

const ordenes = {
    correr: correrPrograma,
    entrada: ({bytes}) => consola.anadir(bytes),
    fin: () => consola.acabar(),
};

onmessage = (evento) => ordenes[evento.data.orden](evento.data);
