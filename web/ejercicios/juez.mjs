// El juez de la página: lee los casos de un ejercicio (casos.toml) y dice
// el veredicto con las mismas palabras que el juez nativo
// (ejercicios/juez/veredicto.cpp), del que es una traducción. Todo es texto;
// lo usan el trabajador de la página y las pruebas bajo node.

export class CasosMalEscritos extends Error {}

// --- casos.toml: el subconjunto estricto de TOML que describe FORMATO ----

const escapes = {b: '\b', t: '\t', n: '\n', f: '\f', r: '\r', '"': '"', '\\': '\\'};

function leerTexto(texto, i, linea) {
    const multiple = texto.startsWith('"""', i);
    i += multiple ? 3 : 1;
    if (multiple && texto[i] === '\n') {
        ++i;
    }
    let valor = '';
    for (;;) {
        if (i >= texto.length || (!multiple && texto[i] === '\n')) {
            throw new CasosMalEscritos(`línea ${linea()}: un texto sin cerrar`);
        }
        if (multiple ? texto.startsWith('"""', i) : texto[i] === '"') {
            return {valor, fin: i + (multiple ? 3 : 1)};
        }
        if (texto[i] === '\\') {
            const c = texto[i + 1];
            if (multiple && /[ \t\n]/.test(c)) {
                const resto = /^[ \t]*\n[ \t\n]*/.exec(texto.slice(i + 1));
                if (!resto) {
                    throw new CasosMalEscritos(`línea ${linea()}: una barra invertida suelta`);
                }
                i += 1 + resto[0].length;
                continue;
            }
            if (c in escapes) {
                valor += escapes[c];
                i += 2;
                continue;
            }
            if (c === 'u' || c === 'U') {
                const cifras = c === 'u' ? 4 : 8;
                const hex = texto.slice(i + 2, i + 2 + cifras);
                if (!new RegExp(`^[0-9A-Fa-f]{${cifras}}$`).test(hex)) {
                    throw new CasosMalEscritos(`línea ${linea()}: un escape \\${c} mal escrito`);
                }
                valor += String.fromCodePoint(parseInt(hex, 16));
                i += 2 + cifras;
                continue;
            }
            throw new CasosMalEscritos(`línea ${linea()}: un escape desconocido, \\${c}`);
        }
        valor += texto[i++];
    }
}

const clavesDeCaso = ['nombre', 'programa', 'falta', 'entrada', 'salida', 'principio', 'errores',
                      'estado', 'comprobacion'];
const clavesDeArriba = ['programa', 'falta', 'inicio'];

// Los casos del texto de un casos.toml, en su orden, con lo de arriba
// (programa, falta, inicio) ya puesto en cada uno.
export function leerCasos(texto) {
    let i = 0;
    const linea = () => texto.slice(0, i).split('\n').length;
    const arriba = {};
    const tablas = [];
    let actual = arriba;
    const saltarBlancos = () => {
        for (;;) {
            while (i < texto.length && /[ \t\r\n]/.test(texto[i])) {
                ++i;
            }
            if (texto[i] !== '#') {
                return;
            }
            while (i < texto.length && texto[i] !== '\n') {
                ++i;
            }
        }
    };
    const finDeLinea = () => {
        while (texto[i] === ' ' || texto[i] === '\t') {
            ++i;
        }
        if (texto[i] === '#') {
            while (i < texto.length && texto[i] !== '\n') {
                ++i;
            }
        }
        if (i < texto.length && texto[i] !== '\n' && texto[i] !== '\r') {
            throw new CasosMalEscritos(`línea ${linea()}: algo de más al final de la línea`);
        }
    };
    for (saltarBlancos(); i < texto.length; saltarBlancos()) {
        if (texto.startsWith('[[caso]]', i)) {
            i += 8;
            finDeLinea();
            actual = {};
            tablas.push(actual);
            continue;
        }
        const clave = /^[A-Za-z0-9_-]+/.exec(texto.slice(i));
        if (!clave) {
            throw new CasosMalEscritos(`línea ${linea()}: se esperaba una clave`);
        }
        const nombre = clave[0];
        if (!(actual === arriba ? clavesDeArriba : clavesDeCaso).includes(nombre)) {
            throw new CasosMalEscritos(`línea ${linea()}: una clave desconocida, ${nombre}`);
        }
        if (nombre in actual) {
            throw new CasosMalEscritos(`línea ${linea()}: la clave ${nombre}, dos veces`);
        }
        i += nombre.length;
        const igual = /^[ \t]*=[ \t]*/.exec(texto.slice(i));
        if (!igual) {
            throw new CasosMalEscritos(`línea ${linea()}: falta el = tras ${nombre}`);
        }
        i += igual[0].length;
        if (texto[i] === '"') {
            const {valor, fin} = leerTexto(texto, i, linea);
            actual[nombre] = valor;
            i = fin;
        } else {
            const entero = /^[+-]?(0|[1-9](_?[0-9])*)/.exec(texto.slice(i));
            if (!entero) {
                throw new CasosMalEscritos(`línea ${linea()}: ${nombre} no es un texto ni un entero`);
            }
            actual[nombre] = Number(entero[0].replaceAll('_', ''));
            i += entero[0].length;
        }
        finDeLinea();
    }
    return tablas.map((tabla) => {
        if (typeof tabla.nombre !== 'string' || !/^[A-Za-z0-9]+$/.test(tabla.nombre)) {
            throw new CasosMalEscritos('un caso sin nombre, o con uno que no es de letras y cifras');
        }
        const caso = {
            nombre: tabla.nombre,
            programa: tabla.programa ?? arriba.programa ?? '',
            comprobacion: tabla.comprobacion ?? '',
            entrada: tabla.entrada ?? '',
            salida: '',
            soloElPrincipio: false,
            errores: tabla.errores ?? '',
            estado: tabla.estado ?? 0,
            falta: tabla.falta ?? arriba.falta ?? '',
        };
        if (!caso.comprobacion) {
            if (('salida' in tabla) === ('principio' in tabla)) {
                throw new CasosMalEscritos(`el caso ${caso.nombre}: o salida o principio`);
            }
            caso.soloElPrincipio = 'principio' in tabla;
            caso.salida = (arriba.inicio ?? '') + (tabla.salida ?? tabla.principio);
        }
        return caso;
    });
}

// --- El veredicto ---------------------------------------------------------

const lineasQueSeMuestran = 20;
const ancho = 78;

const caracteres = (texto) => [...texto].length;

function parrafo(texto) {
    let resultado = '';
    let enLaLinea = 0;
    for (const palabra of texto.split(' ')) {
        const largo = caracteres(palabra);
        if (enLaLinea > 0 && enLaLinea + 1 + largo > ancho) {
            resultado += '\n';
            enLaLinea = 0;
        } else if (enLaLinea > 0) {
            resultado += ' ';
            ++enLaLinea;
        }
        resultado += palabra;
        enLaLinea += largo;
    }
    return resultado + '\n';
}

function bloque(texto) {
    if (texto === '') {
        return '    (nada)\n';
    }
    let resultado = '';
    let mostradas = 0;
    while (texto !== '' && mostradas < lineasQueSeMuestran) {
        const fin = texto.indexOf('\n');
        resultado += '    ' + (fin < 0 ? texto : texto.slice(0, fin)) + '\n';
        ++mostradas;
        texto = fin < 0 ? '' : texto.slice(fin + 1);
    }
    return texto === '' ? resultado : resultado + '    (y sigue)\n';
}

function primerasLineas(texto, lineas) {
    let fin = 0;
    for (let k = 0; k < lineas; ++k) {
        const salto = texto.indexOf('\n', fin);
        if (salto < 0) {
            return texto;
        }
        fin = salto + 1;
    }
    return texto.slice(0, fin);
}

const lineasDe = (texto) => texto.split('\n').length - 1 + (texto.endsWith('\n') ? 0 : 1);

function nombrar(caracter) {
    if (caracter === undefined) {
        return 'nada más';
    }
    const nombres = {'\n': 'el final de la línea', ' ': 'un espacio', '\t': 'un tabulador',
                     '\r': 'un retorno de carro'};
    if (caracter in nombres) {
        return nombres[caracter];
    }
    const codigo = caracter.codePointAt(0);
    if (codigo < 0x20 || codigo === 0x7F) {
        return 'el byte 0x' + codigo.toString(16).toUpperCase().padStart(2, '0');
    }
    if (caracter === '\uFFFD') {  // a byte that is not UTF-8, as the decoder left it
        return 'un byte que no es UTF-8';
    }
    return '«' + caracter + '»';
}

function dondeDifieren(escrito, pedido) {
    const a = [...escrito];
    const b = [...pedido];
    let linea = 1;
    let columna = 1;
    for (let i = 0; ; ++i) {
        if (a[i] !== b[i]) {
            const donde = `Difieren en la línea ${linea}, columna ${columna}: `;
            if (a[i] === undefined) {
                return donde + 'ahí el programa ya no escribe nada más, y el ejercicio pide ' +
                       nombrar(b[i]) + '.';
            }
            if (b[i] === undefined) {
                return donde + 'ahí el ejercicio pide que acabe, y el programa sigue con ' +
                       nombrar(a[i]) + '.';
            }
            return donde + 'ahí el programa escribe ' + nombrar(a[i]) + ', y el ejercicio pide ' +
                   nombrar(b[i]) + '.';
        }
        if (a[i] === '\n') {
            ++linea;
            columna = 1;
        } else {
            ++columna;
        }
    }
}

function compararSalida(caso, escrita) {
    const pedida = caso.salida;
    if (caso.soloElPrincipio ? escrita.startsWith(pedida) : escrita === pedida) {
        return '';
    }
    const comparada = caso.soloElPrincipio ? primerasLineas(escrita, lineasDe(pedida)) : escrita;
    return 'Su salida estándar no es la pedida. El programa escribe:\n' + bloque(comparada) +
           (caso.soloElPrincipio ? 'y el ejercicio pide que empiece así:\n'
                                 : 'y el ejercicio pide:\n') +
           bloque(pedida) + parrafo(dondeDifieren(comparada, pedida));
}

function compararErrores(caso, escritos) {
    if (escritos === caso.errores) {
        return '';
    }
    if (caso.errores === '') {
        return 'En su salida de errores el programa escribe:\n' + bloque(escritos) +
               'y el ejercicio pide que no escriba nada en ella.\n';
    }
    if (escritos === '') {
        return 'El programa no escribe nada en su salida de errores, y el ejercicio pide:\n' +
               bloque(caso.errores);
    }
    return 'Su salida de errores no es la pedida. El programa escribe en ella:\n' +
           bloque(escritos) + 'y el ejercicio pide:\n' + bloque(caso.errores) +
           parrafo(dondeDifieren(escritos, caso.errores));
}

function compararFin(caso, resultado) {
    const pide = `el ejercicio pide que termine con el estado ${caso.estado}.`;
    switch (resultado.fin) {
        case 'NORMAL':
            return resultado.estado === caso.estado
                ? '' : parrafo(`Termina con el estado ${resultado.estado}, y ` + pide);
        case 'ANORMAL':
            return parrafo(`No termina por sí mismo: lo termina ${resultado.porQue}, y ` + pide);
        case 'SIN_TERMINAR':
            return parrafo('No termina: al cabo de un rato sigue en marcha, y el juez lo para; ' +
                           pide);
        default:
            return '';
    }
}

function presentar(caso, ejercicio) {
    if (caso.comprobacion) {
        return `Caso ${caso.nombre}: la comprobación ejercicios/${ejercicio.carpeta}/` +
               `${caso.comprobacion}.cpp.`;
    }
    return `Caso ${caso.nombre}: ${caso.programa}` +
           (caso.entrada === '' ? ', sin entrada.' : `, con la entrada «${caso.entrada}».`);
}

const numero = (ejercicio) => ejercicio.carpeta.slice(0, 2);

export function tituloDe(enunciado) {
    const primera = enunciado.split('\n')[0];
    const dosPuntos = primera.indexOf(': ');
    return dosPuntos < 0 ? primera : primera.slice(dosPuntos + 2);
}

// Un resultado: {fin: 'NORMAL' | 'ANORMAL' | 'SIN_TERMINAR' | 'SIN_PROGRAMA',
// salida, errores (textos en UTF-8), estado, porQue}.
export function diferencias(caso, resultado) {
    if (resultado.fin === 'SIN_PROGRAMA') {
        return parrafo(`No hay ningún programa ${caso.programa} en la lista de programas del ` +
                       'proyecto, ejemplos_cpp_PROGRAMAS, en CMakeLists.txt.');
    }
    if (caso.comprobacion) {
        if (resultado.fin === 'NORMAL' && resultado.estado === 0) {
            return '';
        }
        if (resultado.fin === 'NORMAL' && resultado.salida !== '') {
            return parrafo(resultado.salida.replace(/\n+$/, ''));
        }
        return parrafo('La comprobación no termina bien: ' +
                       (resultado.fin === 'ANORMAL'
                           ? `la termina ${resultado.porQue}.`
                           : `acaba con el estado ${resultado.estado} y no dice por qué.`));
    }
    return compararSalida(caso, resultado.salida) + compararErrores(caso, resultado.errores) +
           compararFin(caso, resultado);
}

export function noHecho(ejercicio, caso, enQue) {
    const carpeta = 'ejercicios/' + ejercicio.carpeta;
    return parrafo(`El ejercicio ${numero(ejercicio)} (${ejercicio.titulo}) aún no está hecho.`) +
           '\n' + parrafo(presentar(caso, ejercicio)) + enQue + '\n' +
           parrafo('Qué falta: ' + caso.falta) + '\nEl enunciado: ' + carpeta +
           '/enunciado.md\nLas pistas:   ' + carpeta + '/pistas.md\n';
}

export const progreso = (hechos, total) => `Hechos: ${hechos} de ${total}\n`;

export function hecho(ejercicio, siguiente) {
    if (!siguiente) {
        return `¡Ejercicio ${numero(ejercicio)} hecho! Era el último.\n`;
    }
    return parrafo(`¡Ejercicio ${numero(ejercicio)} hecho! El siguiente: ejercicios/` +
                   `${siguiente.carpeta}/enunciado.md`);
}

export const todosHechos = () => '¡Están hechos todos los ejercicios! Enhorabuena.\n';
