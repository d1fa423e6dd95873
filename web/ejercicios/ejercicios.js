// The exercises in the page: #ejercicios lists the ten, #ejercicio-NN opens
// one, with its statement and hints, the lesson files it changes to edit,
// and "Comprobar", which builds them in a Worker with the page's compiler and
// says the native judge's verdict. The compiler loads only when an exercise
// is opened. The learner's files are kept in localStorage, one project for
// all the exercises, as on disk.

import {parche} from './parche.mjs';

const aqui = new URL('.', import.meta.url);
const guardado = 'ejemplos-cpp:archivo:';
const tiempoMaximo = 120000;  // a program that never ends blocks the Worker

let datos = null;
let trabajador = null;
let espera = null;  // the verdict awaited: {resolver, plazo}

const seccion = document.createElement('section');
seccion.id = 'ejercicios';
seccion.hidden = true;
document.querySelector('header').after(seccion);

const cargarDatos = async () => datos ??= await (await fetch(new URL('datos.json', aqui))).json();

const original = (ruta) => datos.fuentes[ruta] ?? '';
const actual = (ruta) => localStorage.getItem(guardado + ruta) ?? original(ruta);

function cambiados() {
    const todos = {};
    for (let k = 0; k < localStorage.length; ++k) {
        const clave = localStorage.key(k);
        if (clave.startsWith(guardado)) {
            todos[clave.slice(guardado.length)] = localStorage.getItem(clave);
        }
    }
    return todos;
}

function elemento(etiqueta, propiedades = {}, ...hijos) {
    const nuevo = Object.assign(document.createElement(etiqueta), propiedades);
    nuevo.append(...hijos);
    return nuevo;
}

const titulo = (ejercicio) => ejercicio.enunciadoMd.split('\n')[0].replace(/^#\s*/, '');

function mostrarLista() {
    seccion.replaceChildren(
        elemento('h2', {textContent: 'Los ejercicios'}),
        elemento('p', {textContent: 'Cambia los programas en la página y compruébalos: se ' +
                       'compilan aquí, en tu navegador, sin instalar nada. La primera vez se ' +
                       'descarga el compilador (unos 27 MB); después queda guardado.'}),
        elemento('ol', {className: 'lista'}, ...datos.ejercicios.map((e) => elemento('li', {},
            elemento('a', {href: '#ejercicio-' + e.carpeta.slice(0, 2), textContent: titulo(e)})))),
        elemento('p', {}, elemento('a', {href: '#', textContent: 'Volver a los programas'})));
}

function arrancarTrabajador(barra, estado) {
    if (trabajador) {
        return;
    }
    trabajador = new Worker(new URL('trabajador.mjs', aqui), {type: 'module'});
    trabajador.onmessage = ({data}) => {
        const barraActual = document.getElementById('carga');
        const estadoActual = document.getElementById('estado-ejercicio');
        if (data.tipo === 'progreso' && barraActual) {
            barraActual.max = data.total;
            barraActual.value = data.hecho;
            estadoActual.textContent = 'Descargando el compilador: ' +
                Math.round(100 * data.hecho / data.total) + ' %';
        } else if (data.tipo === 'listo' && barraActual) {
            barraActual.hidden = true;
            if (!espera) {
                estadoActual.textContent = 'El compilador está listo.';
            }
        } else if (data.tipo === 'juzgando' && espera) {
            espera.plazo = setTimeout(espera.pararlo, tiempoMaximo);
        } else if (data.tipo === 'fallo' && !espera && estadoActual) {
            estadoActual.textContent = 'No se pudo cargar el compilador: ' + data.mensaje;
        } else if (data.tipo === 'veredicto' || data.tipo === 'fallo') {
            clearTimeout(espera?.plazo);
            espera?.resolver(data);
            espera = null;
        }
    };
    barra.hidden = false;
    estado.textContent = 'Descargando el compilador…';
}

// The Worker builds the learner's files as they are while the statement is
// read, so that the first "Comprobar" finds them built.
const preparar = () => trabajador?.postMessage({tipo: 'preparar', cambiados: cambiados()});

// The verdict on the learner's files. Its clock starts when the Worker
// starts judging, once the compiler is there, however slow its download.
function comprobar(numero) {
    return new Promise((resolver) => {
        const pararlo = () => {
            // Stopped, and a new one next time: the program may never end.
            trabajador.terminate();
            trabajador = null;
            espera = null;
            resolver({tipo: 'fallo', mensaje: 'La comprobación no terminó en ' +
                      tiempoMaximo / 1000 + ' s: puede que el programa no termine nunca.'});
        };
        espera = {resolver, pararlo, plazo: null};
        trabajador.postMessage({tipo: 'comprobar', numero, cambiados: cambiados()});
    });
}

function mostrarEjercicio(numero) {
    const indice = datos.ejercicios.findIndex((e) => e.carpeta.startsWith(numero));
    if (indice < 0) {
        mostrarLista();
        return;
    }
    const ejercicio = datos.ejercicios[indice];
    const enunciado = elemento('div', {className: 'enunciado', innerHTML: ejercicio.enunciado});
    const pistas = elemento('details', {className: 'pistas'}, elemento('summary', {textContent: 'Las pistas'}));
    pistas.insertAdjacentHTML('beforeend', ejercicio.pistas);
    const editores = ejercicio.cambia.map((ruta) => {
        const area = elemento('textarea', {value: actual(ruta), spellcheck: false,
                                           autocapitalize: 'off', rows: 18});
        area.dataset.ruta = ruta;
        area.addEventListener('input', () => localStorage.setItem(guardado + ruta, area.value));
        return elemento('div', {className: 'archivo'}, elemento('label', {}, elemento('code', {textContent: ruta}),
                        original(ruta) === '' ? ' (un archivo nuevo)' : '', area));
    });
    const barra = elemento('progress', {id: 'carga', hidden: true});
    const estado = elemento('p', {id: 'estado-ejercicio', role: 'status'});
    const veredicto = elemento('pre', {id: 'veredicto', 'aria-live': 'polite'});
    const mensajes = elemento('pre', {id: 'mensajes', hidden: true});
    const boton = elemento('button', {type: 'button', id: 'comprobar', textContent: 'Comprobar'});
    const deshacer = elemento('button', {type: 'button', id: 'originales',
                                         textContent: 'Volver a los archivos originales'});
    boton.addEventListener('click', async () => {
        boton.disabled = true;
        estado.textContent = 'Compilando y ejecutando los casos…';
        const inicio = performance.now();
        arrancarTrabajador(barra, estado);  // anew, if one was stopped
        const respuesta = await comprobar(numero);
        boton.disabled = false;
        if (respuesta.tipo === 'fallo') {
            estado.textContent = '';
            veredicto.textContent = respuesta.mensaje;
            mensajes.hidden = true;
            return;
        }
        estado.textContent = `Veredicto en ${((performance.now() - inicio) / 1000).toFixed(1)} s.`;
        veredicto.textContent = respuesta.texto;
        mensajes.textContent = respuesta.mensajes;
        mensajes.hidden = respuesta.mensajes === '';
        veredicto.dataset.hecho = String(respuesta.hecho);
    });
    // A page-only learner hands in their work as a patch of all their edits.
    const descargar = elemento('button', {type: 'button', id: 'descargar',
                                          textContent: 'Descargar mis cambios'});
    descargar.addEventListener('click', () => {
        const enlace = elemento('a', {download: 'mis-cambios.patch', href: URL.createObjectURL(
            new Blob([parche(datos.fuentes, cambiados())], {type: 'text/x-diff'}))});
        enlace.click();
        URL.revokeObjectURL(enlace.href);
    });
    const entregar = elemento('p', {className: 'entregar', textContent: 'Para entregar tu trabajo, ' +
        'descarga tus cambios y envía mis-cambios.patch a quien te enseña: en la carpeta del ' +
        'proyecto, git apply mis-cambios.patch los aplica todos.'});
    deshacer.addEventListener('click', () => {
        for (const area of seccion.querySelectorAll('textarea')) {
            localStorage.removeItem(guardado + area.dataset.ruta);
            area.value = original(area.dataset.ruta);
        }
    });
    const anterior = datos.ejercicios[indice - 1];
    const siguiente = datos.ejercicios[indice + 1];
    seccion.replaceChildren(
        elemento('p', {className: 'camino'},
                 elemento('a', {href: '#ejercicios', textContent: 'Los ejercicios'}),
                 anterior ? ' · ' : '', anterior ? elemento('a', {href: '#ejercicio-' + anterior.carpeta.slice(0, 2), textContent: 'el anterior'}) : '',
                 siguiente ? ' · ' : '', siguiente ? elemento('a', {href: '#ejercicio-' + siguiente.carpeta.slice(0, 2), textContent: 'el siguiente'}) : ''),
        enunciado, pistas, ...editores,
        elemento('p', {}, boton, ' ', deshacer, ' ', descargar), entregar, barra, estado, veredicto,
        mensajes);
    arrancarTrabajador(barra, estado);
    preparar();
}

async function seguirLaRuta() {
    const ruta = location.hash;
    const deEjercicios = ruta === '#ejercicios' || /^#ejercicio-\d\d$/.test(ruta);
    seccion.hidden = !deEjercicios;
    // A class, not the page's own hidden attributes, which its script keeps.
    document.body.classList.toggle('en-ejercicios', deEjercicios);
    if (!deEjercicios) {
        return;
    }
    await cargarDatos();
    if (ruta === '#ejercicios') {
        mostrarLista();
    } else {
        mostrarEjercicio(ruta.slice('#ejercicio-'.length));
    }
}

addEventListener('hashchange', seguirLaRuta);
seguirLaRuta();
