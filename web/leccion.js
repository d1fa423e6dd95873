'use strict';

// The lesson beside the run: the files of the program chosen, in the order
// the README reads them, as the build copied them from its own sources
// (lecciones, in programas.js), read-only, with line numbers and C++
// highlighted, one at a time under tabs.

// C++ as a few kinds of token, enough to read by: comments, literals (a
// user-defined suffix with its string), preprocessor lines, numbers and
// keywords. The rest is plain text.
const fichasDeCpp = new RegExp([
    String.raw`(?<comentario>//.*|/\*[\s\S]*?\*/)`,
    String.raw`(?<literal>"(?:\\.|[^"\\\n])*"\w*|'(?:\\.|[^'\\\n])*')`,
    String.raw`(?<preprocesador>^[ \t]*#.*)`,
    String.raw`(?<numero>\b\d[\w.']*)`,
    String.raw`\b(?<palabra>alignas|alignof|auto|bool|break|case|catch|char|class|const|consteval|` +
        String.raw`constexpr|constinit|continue|default|delete|do|double|else|enum|explicit|export|` +
        String.raw`extern|false|final|float|for|friend|if|inline|int|long|mutable|namespace|new|` +
        String.raw`noexcept|nullptr|operator|override|private|protected|public|return|short|signed|` +
        String.raw`sizeof|static|static_assert|static_cast|struct|switch|template|this|throw|true|` +
        String.raw`try|typename|unsigned|using|virtual|void|volatile|while)\b`,
].join('|'), 'gm');

// The source as lines, each a list of [text, kind] pieces; a token that
// spans lines (a block comment) is cut at each line end.
function resaltar(fuente) {
    const lineas = [[]];
    const anadir = (texto, clase) => {
        texto.split('\n').forEach((trozo, i) => {
            if (i > 0) {
                lineas.push([]);
            }
            if (trozo) {
                lineas[lineas.length - 1].push([trozo, clase]);
            }
        });
    };
    let hasta = 0;
    for (const ficha of fuente.matchAll(fichasDeCpp)) {
        anadir(fuente.slice(hasta, ficha.index), '');
        const [clase] = Object.entries(ficha.groups).find(([, texto]) => texto !== undefined);
        anadir(ficha[0], clase);
        hasta = ficha.index + ficha[0].length;
    }
    anadir(fuente.slice(hasta).replace(/\n$/, ''), '');
    return lineas;
}

function mostrarCodigo(panel, fuente) {
    const lineas = resaltar(fuente);
    const numeros = document.createElement('pre');
    numeros.className = 'numeros';
    numeros.setAttribute('aria-hidden', 'true');
    numeros.textContent = lineas.map((_, i) => i + 1).join('\n');
    const codigo = document.createElement('pre');
    codigo.className = 'codigo';
    lineas.forEach((piezas, i) => {
        for (const [texto, clase] of piezas) {
            const pieza = clase ? document.createElement('span') : document.createTextNode(texto);
            if (clase) {
                pieza.className = clase;
                pieza.textContent = texto;
            }
            codigo.appendChild(pieza);
        }
        if (i < lineas.length - 1) {
            codigo.appendChild(document.createTextNode('\n'));
        }
    });
    panel.replaceChildren(numeros, codigo);
}

const fuentes = {};

function cargarFuente(ruta) {
    fuentes[ruta] ||= fetch('fuentes/' + ruta).then((respuesta) => {
        if (!respuesta.ok) {
            throw new Error(respuesta.status + ' ' + respuesta.statusText);
        }
        return respuesta.text();
    });
    return fuentes[ruta];
}

const pestanas = document.getElementById('pestanas');
const panelDeCodigo = document.getElementById('codigo');
const rutaDelArchivo = document.getElementById('ruta');
let eleccion = 0;  // which load is the last asked for: an earlier one that ends later is dropped

async function elegirArchivo(pestana) {
    for (const otra of pestanas.children) {
        otra.setAttribute('aria-selected', String(otra === pestana));
        otra.tabIndex = otra === pestana ? 0 : -1;
    }
    panelDeCodigo.setAttribute('aria-labelledby', pestana.id);
    rutaDelArchivo.textContent = pestana.dataset.ruta;
    const esta = ++eleccion;
    try {
        const fuente = await cargarFuente(pestana.dataset.ruta);
        if (esta === eleccion) {
            mostrarCodigo(panelDeCodigo, fuente);
        }
    } catch (error) {
        if (esta === eleccion) {
            panelDeCodigo.textContent = 'No se pudo cargar ' + pestana.dataset.ruta + ': ' + error.message;
        }
    }
}

// The tabs of a program's lesson; the first is shown.
function mostrarLeccion(programa) {
    const archivos = lecciones[programa] || [];
    document.getElementById('leccion').hidden = archivos.length === 0;
    pestanas.replaceChildren(...archivos.map((ruta, i) => {
        const pestana = document.createElement('button');
        pestana.type = 'button';
        pestana.id = 'pestana-' + i;
        pestana.setAttribute('role', 'tab');
        pestana.setAttribute('aria-controls', 'codigo');
        pestana.dataset.ruta = ruta;
        pestana.textContent = ruta.slice(ruta.lastIndexOf('/') + 1);
        pestana.addEventListener('click', () => elegirArchivo(pestana));
        return pestana;
    }));
    if (archivos.length > 0) {
        elegirArchivo(pestanas.firstElementChild);
    }
}

// The arrow keys, Home and End move along the tabs, as in any tab list.
pestanas.addEventListener('keydown', (evento) => {
    const todas = [...pestanas.children];
    const actual = todas.indexOf(document.activeElement);
    const destino = {
        ArrowRight: actual + 1, ArrowLeft: actual - 1, Home: 0, End: todas.length - 1,
    }[evento.key];
    if (actual < 0 || destino === undefined) {
        return;
    }
    evento.preventDefault();
    const pestana = todas[(destino + todas.length) % todas.length];
    pestana.focus();
    elegirArchivo(pestana);
});
