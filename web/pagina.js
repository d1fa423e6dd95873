'use strict';

// The page: each program runs as at a terminal, in a Worker of its own
// (trabajador.js). What it writes shows as it comes, standard error apart;
// a line typed goes to its standard input with Enter; Ctrl-D, or the
// button, sends what was typed without a line end, or on an empty line ends
// the input; "Detener" ends the run; and its exit status shows when it ends.
// programas.js, made by the build, lists the programs and their lessons
// (leccion.js).

const descripciones = {
    calculadora_rpn: 'Evalúa una expresión entera en notación polaca inversa (RPN): con 12 5 + f, escribe 17. ' +
        'La pila de operandos está dentro de una clase, MotorCalc.',
    division_excepciones: 'Divide pares de números y pregunta si seguir. Un divisor cero se ' +
        'comunica mediante una excepción, DivisionPorCero; el programa la captura y escribe su ' +
        'mensaje en la salida de errores.',
    estaticos1: 'Crea perros y gatos y los borra uno a uno: un miembro estático de la clase base, Animal, ' +
        'cuenta cuántos quedan vivos.',
    estaticos2: 'Como estaticos1, con otro título y otras edades.',
};

const terminal = document.getElementById('terminal');
const entrada = document.getElementById('entrada');
const estado = document.getElementById('estado');
const controles = document.querySelectorAll('#linea input, #linea button');

// What was last written, so that the next piece of the same stream joins it.
let ultimo = null;
// The terminal keeps the last characters written, as a terminal keeps its
// last lines: laying out the whole of ten million operands typed (20 MB)
// would hold the page for seconds.
const guardados = 100000;
let mostrados = 0;
// Scrolling to the end lays the whole text out: once a frame is enough,
// however many pieces come in it.
let desplazamiento = 0;

// Standard error is red and italic, and a label that only a screen reader
// reads says where each piece of it starts. The echo of what was typed is
// hidden from it: the person has just typed it.
function escribirEnElTerminal(texto, clase) {
    if (texto === '') {
        return;  // the start of a character whose end is still to come
    }
    if (!ultimo || ultimo.clase !== clase) {
        const trozo = document.createElement('span');
        trozo.className = clase;
        if (clase === 'errores') {
            const etiqueta = document.createElement('span');
            etiqueta.className = 'solo-lector';
            etiqueta.textContent = 'Salida de errores: ';
            trozo.appendChild(etiqueta);
        } else if (clase === 'tecleado') {
            trozo.setAttribute('aria-hidden', 'true');
        }
        ultimo = {clase, texto: document.createTextNode('')};
        trozo.appendChild(ultimo.texto);
        terminal.appendChild(trozo);
    }
    ultimo.texto.appendData(texto);
    mostrados += texto.length;
    if (mostrados > guardados) {
        recortar();
    }
    desplazamiento ||= requestAnimationFrame(() => {
        desplazamiento = 0;
        terminal.scrollTop = terminal.scrollHeight;
    });
}

// Takes what is beyond the last characters kept off the start, and says so.
function recortar() {
    let aviso = terminal.querySelector('.recorte');
    if (!aviso) {
        aviso = document.createElement('span');
        aviso.className = 'recorte';
        aviso.textContent = '[Lo escrito antes no se muestra: el terminal guarda solo los últimos 100 000 caracteres.]\n';
        terminal.prepend(aviso);
    }
    while (mostrados > guardados) {
        const trozo = aviso.nextSibling;
        const texto = trozo.lastChild;  // after the label of standard error, if any
        const sobran = Math.min(mostrados - guardados, texto.length);
        if (sobran === texto.length && trozo !== ultimo.texto.parentNode) {
            trozo.remove();
        } else {
            texto.deleteData(0, sobran);
        }
        mostrados -= sobran;
    }
}

// A run of one program in its Worker, and the page's side of its streams.
class Corrida {
    constructor(nombre) {
        this.nombre = nombre;
        this.viva = true;
        this.decodificadores = {1: new TextDecoder(), 2: new TextDecoder()};
        this.trabajador = new Worker('trabajador.js');
        this.trabajador.onmessage = (evento) => this[evento.data.suceso](evento.data);
        this.trabajador.onerror = (evento) => this.anormal({texto: evento.message});
        this.trabajador.postMessage({orden: 'correr', programa: nombre});
    }

    empieza() {
        estado.textContent = '';
    }

    salida({descriptor, bytes}) {
        const texto = this.decodificadores[descriptor].decode(bytes, {stream: true});
        escribirEnElTerminal(texto, descriptor === 2 ? 'errores' : 'salida');
    }

    // The input takes the focus, unless it is elsewhere than on the run's
    // controls (on the lesson, say).
    espera() {
        estado.textContent = 'El programa espera una línea.';
        const foco = document.activeElement;
        if (foco === document.body || foco.closest('#programas, #linea')) {
            entrada.focus();
        }
    }

    fin({estado: salida}) {
        this.terminar('El programa terminó con el estado ' + salida +
            (salida === 134 ? ', el de un programa abortado (SIGABRT)' : '') +
            '. Para ejecutarlo de nuevo, pulsa su botón, arriba.');
    }

    anormal({texto}) {
        this.terminar('El programa terminó de forma anormal: ' + texto);
    }

    enviar(texto) {
        estado.textContent = '';
        this.trabajador.postMessage({orden: 'entrada', bytes: new TextEncoder().encode(texto)});
    }

    acabar() {
        estado.textContent = '';
        this.trabajador.postMessage({orden: 'fin'});
    }

    // Ends the Worker, and the run in it, wherever it is.
    parar() {
        this.terminar('Detuviste el programa antes de que terminara. Para ejecutarlo de nuevo, pulsa su ' +
            'botón, arriba.');
    }

    // Once only: the end of a run that was stopped says nothing more. The
    // focus stays on a control, the program's own button, rather than fall
    // to the page with the controls that are now off.
    terminar(texto) {
        if (!this.viva) {
            return;
        }
        this.viva = false;
        this.trabajador.terminate();
        const teniaElFoco = document.activeElement;
        for (const control of controles) {
            control.disabled = true;
        }
        estado.textContent = texto;
        if ([...controles].includes(teniaElFoco) || teniaElFoco === document.body) {
            document.querySelector(`nav button[data-programa="${this.nombre}"]`).focus();
        }
    }
}

let corrida = null;

function correr(nombre) {
    if (corrida?.viva) {
        corrida.viva = false;  // ends silently: the page is the next one's
        corrida.trabajador.terminate();
    }
    terminal.textContent = '';
    ultimo = null;
    mostrados = 0;
    estado.textContent = 'Cargando ' + nombre + '…';
    document.getElementById('descripcion').textContent = descripciones[nombre] || '';
    mostrarLeccion(nombre);
    for (const boton of document.querySelectorAll('nav button')) {
        boton.setAttribute('aria-pressed', String(boton.dataset.programa === nombre));
    }
    for (const control of controles) {
        control.disabled = false;
    }
    corrida = new Corrida(nombre);
}

function enviarLinea() {
    escribirEnElTerminal(entrada.value + '\n', 'tecleado');
    corrida.enviar(entrada.value + '\n');
    entrada.value = '';
}

// As a terminal's Ctrl-D: what was typed goes without a line end; on an
// empty line, the input ends.
function finDeLaEntrada() {
    if (entrada.value !== '') {
        escribirEnElTerminal(entrada.value, 'tecleado');
        corrida.enviar(entrada.value);
        entrada.value = '';
    } else {
        corrida.acabar();
    }
    entrada.focus();
}

// Opened from a file, the page cannot start a Worker: say how to serve it.
if (location.protocol === 'file:') {
    const aviso = document.getElementById('aviso');
    aviso.textContent = 'Abierta desde un archivo, la página no puede ejecutar los programas: un ' +
        'navegador no deja que una página abierta desde el disco los cargue. Para servirla, ' +
        'ejecuta en la carpeta del proyecto «python3 -m http.server 8000 --bind 127.0.0.1 ' +
        '--directory build/web/sitio» y abre http://127.0.0.1:8000/.';
    aviso.hidden = false;
} else {
    document.getElementById('linea').addEventListener('submit', (evento) => {
        evento.preventDefault();
        enviarLinea();
    });
    document.getElementById('fin').addEventListener('click', finDeLaEntrada);
    document.getElementById('parar').addEventListener('click', () => corrida.parar());
    // Ctrl-D whatever the case: with Shift or Caps Lock the key is 'D'.
    entrada.addEventListener('keydown', (evento) => {
        if (evento.ctrlKey && !evento.altKey && !evento.metaKey && evento.key.toLowerCase() === 'd') {
            evento.preventDefault();
            finDeLaEntrada();
        }
    });

    const lista = document.getElementById('programas');
    for (const nombre of programas) {
        const boton = document.createElement('button');
        boton.type = 'button';
        boton.textContent = nombre;
        boton.dataset.programa = nombre;
        boton.addEventListener('click', () => correr(nombre));
        lista.appendChild(boton);
    }
    document.getElementById('programa').hidden = false;
    correr(programas[0]);
}
