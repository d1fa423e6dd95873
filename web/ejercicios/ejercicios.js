// The exercises in the page: #ejercicios lists the ten, #ejercicio-NN opens
// one, with its statement and hints, the lesson files it changes to edit,
// and "Comprobar", which builds them in a Worker with the page's compiler and
// says the native judge's verdict. The compiler loads only when an exercise
// is opened. The learner's files are kept in localStorage, one project for
// all the exercises, as on disk; every tab of the page shows the same texts.

import {parche} from './parche.mjs';

const aqui = new URL('.', import.meta.url);
const guardado = 'ejemplos-cpp:archivo:';
const marca = 'ejemplos-cpp:marca';  // gone if the site's storage is cleared under the page
const paraDeshacer = 'ejemplos-cpp:deshacer';

let datos = null;
let trabajador = null;
let compilador = 'cargando';  // or 'descargando', 'guardado', 'listo', a failure's text
let espera = null;  // the verdict awaited: {id, resolver}
let ultimoId = 0;
let vista = null;  // the exercise shown: {numero, areas, avisar(texto)}

const seccion = document.createElement('section');
seccion.id = 'ejercicios';
seccion.hidden = true;
document.querySelector('header').after(seccion);

const cargarDatos = async () => datos ??= await (await fetch(new URL('datos.json', aqui))).json();

const original = (ruta) => datos.fuentes[ruta] ?? '';
const actual = (ruta) => localStorage.getItem(guardado + ruta) ?? original(ruta);

// What this tab knows the storage holds, every exercise's files: what it
// puts back if the storage is cleared under it.
const conocidos = new Map();

// A file as the learner left it: kept only while it differs from the
// lesson's, so that the original is the absence of a key.
function guardar(ruta, texto) {
    if (texto === original(ruta)) {
        localStorage.removeItem(guardado + ruta);
        conocidos.delete(ruta);
    } else {
        localStorage.setItem(guardado + ruta, texto);
        conocidos.set(ruta, texto);
    }
}

function guardados() {
    const todos = {};
    for (let k = 0; k < localStorage.length; ++k) {
        const clave = localStorage.key(k);
        if (clave.startsWith(guardado)) {
            todos[clave.slice(guardado.length)] = localStorage.getItem(clave);
        }
    }
    return todos;
}

function cambiados() {
    const todos = guardados();
    // What the view shows is what is judged, whatever the storage holds.
    for (const area of vista?.areas ?? []) {
        if (area.value !== original(area.dataset.ruta)) {
            todos[area.dataset.ruta] = area.value;
        } else {
            delete todos[area.dataset.ruta];
        }
    }
    return todos;
}

// The storage cleared with the page open (the browser's "clear site data"
// tells no page): the learner's files this tab knows, those on screen as
// they are, are kept again.
function vigilarElAlmacen() {
    if (localStorage.getItem(marca) !== null) {
        return;
    }
    localStorage.setItem(marca, '1');
    for (const area of vista?.areas ?? []) {
        conocidos.delete(area.dataset.ruta);
        if (area.value !== original(area.dataset.ruta)) {
            conocidos.set(area.dataset.ruta, area.value);
        }
    }
    const perdidos = [...conocidos].filter(([ruta]) => localStorage.getItem(guardado + ruta) === null);
    perdidos.forEach(([ruta, texto]) => guardar(ruta, texto));
    if (perdidos.length > 0) {
        vista?.avisar('El almacenamiento de este sitio en el navegador se borró con la página ' +
                      'abierta. Tus archivos se volvieron a guardar: ' +
                      perdidos.map(([ruta]) => ruta).join(', ') + '.');
    }
}

// Another tab's edit: this one shows it, and says so.
addEventListener('storage', ({key, newValue}) => {
    if (key === null || key === marca) {
        vigilarElAlmacen();
        return;
    }
    if (!key?.startsWith(guardado)) {
        return;
    }
    const ruta = key.slice(guardado.length);
    const area = vista?.areas.find((a) => a.dataset.ruta === ruta);
    const texto = newValue ?? original(ruta);
    if (newValue === null) {
        conocidos.delete(ruta);
    } else {
        conocidos.set(ruta, newValue);
    }
    if (area && area.value !== texto) {
        area.value = texto;
        vista.avisar(`${ruta} cambió en otra pestaña de esta página: aquí se ve ahora lo que ` +
                     'se escribió allí.');
    }
});

function elemento(etiqueta, propiedades = {}, ...hijos) {
    const nuevo = Object.assign(document.createElement(etiqueta), propiedades);
    nuevo.append(...hijos);
    return nuevo;
}

const titulo = (ejercicio) => ejercicio.enunciadoMd.split('\n')[0].replace(/^#\s*/, '');
const numeroDe = (ejercicio) => ejercicio.carpeta.slice(0, 2);

function mostrarLista() {
    seccion.replaceChildren(
        elemento('h2', {textContent: 'Los ejercicios'}),
        elemento('p', {textContent: 'Cambia los programas en la página y compruébalos: se ' +
                       'compilan aquí, en tu navegador, sin instalar nada. La primera vez se ' +
                       'descarga el compilador (unos 28 MB); después queda guardado en este navegador.'}),
        elemento('ol', {className: 'lista'}, ...datos.ejercicios.map((e) => elemento('li', {},
            elemento('a', {href: '#ejercicio-' + numeroDe(e), textContent: titulo(e)})))),
        elemento('p', {}, elemento('a', {href: '#', textContent: 'Volver a los programas'})));
}

function decirCompilador() {
    const estado = document.getElementById('estado-ejercicio');
    const barra = document.getElementById('carga');
    if (!estado || espera) {
        return;
    }
    barra.hidden = compilador !== 'descargando';
    estado.textContent = compilador === 'cargando' ? 'Cargando el compilador…'
        : compilador === 'descargando' ? 'Descargando el compilador…'
        : compilador === 'guardado' ? 'Cargando el compilador, ya guardado en este navegador…'
        : compilador === 'listo' ? 'El compilador está listo.'
        : 'No se pudo cargar el compilador: ' + compilador;
}

function arrancarTrabajador() {
    if (trabajador) {
        return;
    }
    trabajador = new Worker(new URL('trabajador.mjs', aqui), {type: 'module'});
    trabajador.onmessage = ({data}) => {
        const barra = document.getElementById('carga');
        if (data.tipo === 'progreso' && compilador !== 'guardado') {
            compilador = 'descargando';
            if (barra && !espera) {
                barra.hidden = false;
                barra.max = data.total;
                barra.value = data.hecho;
                document.getElementById('estado-ejercicio').textContent =
                    'Descargando el compilador: ' + Math.round(100 * data.hecho / data.total) + ' %';
            }
        } else if (data.tipo === 'guardado' || data.tipo === 'listo') {
            compilador = data.tipo;
            decirCompilador();
        } else if (data.tipo === 'fallo' && data.id === undefined) {
            compilador = data.mensaje;
            decirCompilador();
            espera?.resolver(data);
        } else if (data.tipo === 'preambulos') {
            // The PCHs for the next verdict are built: a count the tests and
            // the benchmark wait on, rather than on a time.
            document.body.dataset.preambulos = String(Number(document.body.dataset.preambulos ?? 0) + 1);
        } else if (data.id !== undefined && data.id === espera?.id) {
            espera.resolver(data);
        }
    };
    decirCompilador();
}

// The Worker builds the learner's files as they are while the statement is
// read, so that the first "Comprobar" finds them built; it runs nothing.
const preparar = () => trabajador?.postMessage({tipo: 'preparar', cambiados: cambiados()});

// A verdict no longer wanted: its view went, or the learner stopped it.
function pararElVeredicto() {
    if (espera) {
        trabajador.postMessage({tipo: 'parar', id: espera.id});
        espera.resolver({tipo: 'parado', id: espera.id});
    }
}

// The verdict on the learner's files, as they are on screen.
function comprobar(numero, archivos) {
    pararElVeredicto();
    return new Promise((resolver) => {
        const id = ++ultimoId;
        espera = {id, resolver: (respuesta) => {
            if (espera?.id === id) {
                espera = null;
            }
            resolver(respuesta);
        }};
        trabajador.postMessage({tipo: 'comprobar', id, numero, cambiados: archivos});
    });
}

// The verdict's text, with the statements and hints it names as links.
function conEnlaces(texto) {
    const partes = [];
    let desde = 0;
    for (const m of texto.matchAll(/ejercicios\/((\d\d)-[^/\s]+)\/(enunciado|pistas)\.md/g)) {
        partes.push(texto.slice(desde, m.index));
        partes.push(elemento('a', {
            href: m[3] === 'enunciado' ? '#ejercicio-' + m[2] : `ejercicios/${m[1]}/pistas.html`,
            textContent: m[0]}));
        desde = m.index + m[0].length;
    }
    partes.push(texto.slice(desde));
    return partes;
}

function mostrarEjercicio(numero) {
    pararElVeredicto();
    const indice = datos.ejercicios.findIndex((e) => e.carpeta.startsWith(numero));
    if (indice < 0) {
        vista = null;
        mostrarLista();
        return;
    }
    const ejercicio = datos.ejercicios[indice];
    const enunciado = elemento('div', {className: 'enunciado', innerHTML: ejercicio.enunciado});
    const pistas = elemento('details', {className: 'pistas'}, elemento('summary', {textContent: 'Las pistas'}));
    pistas.insertAdjacentHTML('beforeend', ejercicio.pistas);
    const aviso = elemento('p', {id: 'aviso', role: 'alert', hidden: true});
    const areas = ejercicio.cambia.map((ruta) => {
        const area = elemento('textarea', {value: actual(ruta), spellcheck: false,
                                           autocapitalize: 'off', rows: 18});
        area.dataset.ruta = ruta;
        area.addEventListener('input', () => {
            vigilarElAlmacen();
            guardar(ruta, area.value);
        });
        return area;
    });
    const editores = areas.map((area) => elemento('div', {className: 'archivo'},
        elemento('label', {}, elemento('code', {textContent: area.dataset.ruta}),
                 original(area.dataset.ruta) === '' ? ' (un archivo nuevo)' : '', area)));
    vista = {numero, areas, avisar: (texto) => { aviso.textContent = texto; aviso.hidden = false; }};
    const barra = elemento('progress', {id: 'carga', hidden: true});
    const estado = elemento('p', {id: 'estado-ejercicio', role: 'status'});
    const veredicto = elemento('pre', {id: 'veredicto', 'aria-live': 'polite'});
    const cuenta = elemento('p', {id: 'cuenta', hidden: true, textContent:
        '«Hechos» se cuenta en orden, como en el juez: son los ejercicios hechos desde el 01 ' +
        'hasta el primero que aún no lo está. Uno hecho después de ese no cuenta hasta que ' +
        'estén hechos todos los anteriores.'});
    const mensajes = elemento('pre', {id: 'mensajes', hidden: true});
    const boton = elemento('button', {type: 'button', id: 'comprobar', textContent: 'Comprobar'});
    const parar = elemento('button', {type: 'button', id: 'parar', textContent: 'Detener',
                                      hidden: true});
    const deshacer = elemento('button', {type: 'button', id: 'originales',
                                         textContent: 'Volver a los archivos originales'});
    const confirmacion = elemento('div', {id: 'confirmacion', hidden: true});
    boton.addEventListener('click', async () => {
        vigilarElAlmacen();
        boton.disabled = true;
        parar.hidden = false;
        areas.forEach((a) => { a.readOnly = true; });  // the verdict is for the code on screen
        estado.textContent = 'Compilando y ejecutando los casos…';
        const inicio = performance.now();
        arrancarTrabajador();
        const archivos = cambiados();
        const respuesta = await comprobar(numero, archivos);
        if (vista?.areas !== areas) {
            return;  // another exercise is shown now
        }
        boton.disabled = false;
        parar.hidden = true;
        areas.forEach((a) => { a.readOnly = false; });
        cuenta.hidden = true;
        mensajes.hidden = true;
        if (respuesta.tipo === 'parado') {
            estado.textContent = '';
            veredicto.textContent = 'Comprobación detenida: no hay veredicto.';
            return;
        }
        if (respuesta.tipo === 'fallo') {
            estado.textContent = '';
            veredicto.textContent = 'La comprobación falló: ' + respuesta.mensaje;
            return;
        }
        if (areas.some((a) => a.value !== (archivos[a.dataset.ruta] ?? original(a.dataset.ruta)))) {
            estado.textContent = '';
            veredicto.textContent = 'El código cambió en otra pestaña durante la comprobación: ' +
                                    'pulsa «Comprobar» para juzgar el que ves.';
            return;
        }
        estado.textContent = `Veredicto en ${((performance.now() - inicio) / 1000).toFixed(1)} s.`;
        veredicto.replaceChildren(...conEnlaces(respuesta.texto));
        cuenta.hidden = !respuesta.texto.startsWith('Hechos:');
        mensajes.textContent = respuesta.mensajes;
        mensajes.hidden = respuesta.mensajes === '';
        veredicto.dataset.hecho = String(respuesta.hecho);
        veredicto.dataset.preambulos = JSON.stringify(respuesta.preambulos);
    });
    parar.addEventListener('click', pararElVeredicto);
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
        'descarga tus cambios y envía mis-cambios.patch a quien te enseña. En la carpeta del ' +
        'proyecto, el comando «git apply mis-cambios.patch» aplica todos tus cambios.'});

    // Back to the originals: said first, with the other exercises the files
    // belong to too, and undone on request, after a reload as well.
    const mostrarDeshacer = () => {
        const guardada = JSON.parse(localStorage.getItem(paraDeshacer) ?? 'null');
        if (!guardada || guardada.numero !== numero) {
            confirmacion.hidden = true;
            return;
        }
        const volver = elemento('button', {type: 'button', id: 'deshacer',
                                           textContent: 'Deshacer: recuperar mis cambios'});
        volver.addEventListener('click', () => {
            for (const [ruta, texto] of Object.entries(guardada.archivos)) {
                guardar(ruta, texto);
                const area = areas.find((a) => a.dataset.ruta === ruta);
                if (area) {
                    area.value = texto;
                }
            }
            localStorage.removeItem(paraDeshacer);
            confirmacion.hidden = true;
        });
        confirmacion.replaceChildren(elemento('p', {textContent: 'Los archivos volvieron a ' +
            'su texto original: ' + Object.keys(guardada.archivos).join(', ') + '.'}), volver);
        confirmacion.hidden = false;
    };
    deshacer.addEventListener('click', () => {
        const suyos = areas.filter((a) => a.value !== original(a.dataset.ruta));
        if (suyos.length === 0) {
            vista.avisar('Los archivos ya son los originales.');
            return;
        }
        const otros = suyos.map((a) => {
            const tambien = datos.ejercicios.filter((e) => e !== ejercicio &&
                                                           e.cambia.includes(a.dataset.ruta));
            return tambien.length === 0 ? a.dataset.ruta
                : `${a.dataset.ruta} (es también ${tambien.length === 1 ? 'del ejercicio' : 'de los ejercicios'} ` +
                  `${tambien.map(numeroDe).join(' y ')}, que lo ${tambien.length === 1 ? 'verá' : 'verán'} con su texto original)`;
        });
        const si = elemento('button', {type: 'button', id: 'confirmar-originales',
                                       textContent: 'Sí, volver a los originales'});
        const no = elemento('button', {type: 'button', textContent: 'No'});
        si.addEventListener('click', () => {
            localStorage.setItem(paraDeshacer, JSON.stringify(
                {numero, archivos: Object.fromEntries(suyos.map((a) => [a.dataset.ruta, a.value]))}));
            for (const area of suyos) {
                area.value = original(area.dataset.ruta);
                guardar(area.dataset.ruta, area.value);
            }
            mostrarDeshacer();
        });
        no.addEventListener('click', () => { confirmacion.hidden = true; });
        confirmacion.replaceChildren(
            elemento('p', {textContent: 'Se perderán tus cambios en: ' + otros.join('; ') +
                           '. Podrás deshacerlo.'}), si, ' ', no);
        confirmacion.hidden = false;
    });
    const anterior = datos.ejercicios[indice - 1];
    const siguiente = datos.ejercicios[indice + 1];
    seccion.replaceChildren(
        elemento('p', {className: 'camino'},
                 elemento('a', {href: '#ejercicios', textContent: 'Los ejercicios'}),
                 anterior ? ' · ' : '', anterior ? elemento('a', {href: '#ejercicio-' + numeroDe(anterior), textContent: 'el anterior'}) : '',
                 siguiente ? ' · ' : '', siguiente ? elemento('a', {href: '#ejercicio-' + numeroDe(siguiente), textContent: 'el siguiente'}) : ''),
        enunciado, pistas, aviso, ...editores,
        elemento('p', {}, boton, ' ', parar, ' ', deshacer, ' ', descargar), entregar, confirmacion, barra, estado, veredicto,
        cuenta, mensajes);
    mostrarDeshacer();
    arrancarTrabajador();
    decirCompilador();
    preparar();
}

async function seguirLaRuta() {
    const ruta = location.hash;
    const deEjercicios = ruta === '#ejercicios' || /^#ejercicio-\d\d$/.test(ruta);
    seccion.hidden = !deEjercicios;
    // A class, not the page's own hidden attributes, which its script keeps.
    document.body.classList.toggle('en-ejercicios', deEjercicios);
    if (!deEjercicios) {
        pararElVeredicto();
        vista = null;
        return;
    }
    await cargarDatos();
    if (conocidos.size === 0) {
        Object.entries(guardados()).forEach(([ruta, texto]) => conocidos.set(ruta, texto));
    }
    vigilarElAlmacen();
    if (ruta === '#ejercicios') {
        pararElVeredicto();
        vista = null;
        mostrarLista();
    } else {
        mostrarEjercicio(ruta.slice('#ejercicio-'.length));
    }
}

addEventListener('hashchange', seguirLaRuta);
seguirLaRuta();
