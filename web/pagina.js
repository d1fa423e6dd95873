'use strict';

// The page: each program runs as at a terminal. What it writes shows as it
// comes, standard error apart; a line typed goes to its standard input with
// Enter; Ctrl-D, or the button, ends the input; and its exit status shows
// when it ends. programas.js, made by the build, lists the programs.

const descripciones = {
    calculadora_rpn: 'Evalúa una expresión entera en notación polaca inversa: 12 5 + f escribe 17. ' +
        'La pila de operandos está dentro de una clase, MotorCalc.',
    division_excepciones: 'Divide pares de números y pregunta si seguir; un divisor cero se dice ' +
        'por excepción, DivisionPorCero, en la salida de errores.',
    estaticos1: 'Crea perros y gatos y los borra uno a uno: un miembro de clase cuenta cuántos quedan.',
    estaticos2: 'Como estaticos1, con su título y otras edades.',
};

const terminal = document.getElementById('terminal');
const entrada = document.getElementById('entrada');
const estado = document.getElementById('estado');

function escribirEnElTerminal(texto, clase) {
    const trozo = document.createElement('span');
    trozo.className = clase;
    trozo.textContent = texto;
    terminal.appendChild(trozo);
    terminal.scrollTop = terminal.scrollHeight;
}

// One run's standard streams, as consola.js asks for them.
class Consola {
    constructor() {
        this.pendiente = new Uint8Array(0);  // typed, and not read yet
        this.acabada = false;                // the end of the input was sent
        this.espera = null;                  // a read waiting for input
        this.abandonada = false;             // another run took the terminal
        this.decodificadores = {1: new TextDecoder(), 2: new TextDecoder()};
    }

    leer(descriptor, cabe) {
        return new Promise((resolver) => {
            this.espera = {cabe, resolver};
            this.servir();
            if (this.espera) {
                estado.textContent = 'El programa espera una línea.';
                entrada.focus();
            }
        });
    }

    escribir(descriptor, bytes) {
        if (!this.abandonada) {
            const texto = this.decodificadores[descriptor].decode(bytes, {stream: true});
            escribirEnElTerminal(texto, descriptor === 2 ? 'errores' : 'salida');
        }
    }

    enviar(texto) {
        const bytes = new TextEncoder().encode(texto);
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

    // Hands a waiting read what there is: what was typed, or the end.
    servir() {
        if (!this.espera || (this.pendiente.length === 0 && !this.acabada)) {
            return;
        }
        const cuantos = Math.min(this.espera.cabe, this.pendiente.length);
        const {resolver} = this.espera;
        this.espera = null;
        estado.textContent = '';
        resolver(this.pendiente.slice(0, cuantos));
        this.pendiente = this.pendiente.slice(cuantos);
    }
}

const fabricas = {};

function cargar(nombre) {
    if (!fabricas[nombre]) {
        fabricas[nombre] = new Promise((resolver, rechazar) => {
            const guion = document.createElement('script');
            guion.src = nombre + '.js';
            guion.onload = () => resolver(window['crear_' + nombre]);
            guion.onerror = () => rechazar(new Error('no se pudo cargar ' + guion.src));
            document.body.appendChild(guion);
        });
    }
    return fabricas[nombre];
}

let consola = null;

async function correr(nombre) {
    if (consola) {
        consola.abandonada = true;
        consola.acabar();  // the run left behind reads the end of its input, and ends
    }
    const esta = new Consola();
    consola = esta;
    terminal.textContent = '';
    estado.textContent = 'Cargando ' + nombre + '…';
    document.getElementById('descripcion').textContent = descripciones[nombre] || '';
    for (const boton of document.querySelectorAll('nav button')) {
        boton.setAttribute('aria-pressed', String(boton.dataset.programa === nombre));
    }
    entrada.disabled = false;
    try {
        const crear = await cargar(nombre);
        const programa = await crear({consola: esta});
        const salida = await programa.ccall('main', 'number', ['number', 'number'], [0, 0],
                                            {async: true});
        if (!esta.abandonada) {
            estado.textContent = 'El programa terminó con el estado ' + salida +
                '. Su botón, arriba, lo empieza de nuevo.';
        }
    } catch (error) {
        if (!esta.abandonada) {
            estado.textContent = 'El programa terminó de forma anormal: ' + error;
        }
    }
    if (!esta.abandonada) {
        entrada.disabled = true;
    }
}

function enviarLinea() {
    escribirEnElTerminal(entrada.value + '\n', 'tecleado');
    consola.enviar(entrada.value + '\n');
    entrada.value = '';
}

// As a terminal's Ctrl-D: what was typed goes without a line end; on an
// empty line, the input ends.
function finDeLaEntrada() {
    if (entrada.value !== '') {
        escribirEnElTerminal(entrada.value, 'tecleado');
        consola.enviar(entrada.value);
        entrada.value = '';
    } else {
        consola.acabar();
    }
}

document.getElementById('linea').addEventListener('submit', (evento) => {
    evento.preventDefault();
    enviarLinea();
});
document.getElementById('fin').addEventListener('click', finDeLaEntrada);
entrada.addEventListener('keydown', (evento) => {
    if (evento.ctrlKey && evento.key === 'd') {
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
correr(programas[0]);
