// The exercises' workshop: builds the learner's programs with the page's
// compiler and runs them on a case's input, the same code in the page's
// Worker and under node. What the site's build precompiled (datos.json) is
// used for every unit none of whose files the learner changed.

const texto = (bytes) => typeof bytes === 'string' ? bytes : new TextDecoder().decode(bytes);

// A run of the compiler, in either Worker: {hechos: the files it made, none
// if it failed, mensajes: what it wrote, as text}.
export async function clang(runClang, argumentos, archivos) {
    const errores = [];
    const guardar = (bytes) => bytes && errores.push(bytes);
    let hechos = {};
    try {
        hechos = await runClang(argumentos, archivos, {stdout: guardar, stderr: guardar, decodeASCII: false});
    } catch {}
    return {hechos, mensajes: errores.map(texto).join('')};
}

// The folders of the lessons' files, as the compiler's file tree wants them.
function arbolDe(fuentes) {
    const raiz = {};
    for (const [ruta, contenido] of Object.entries(fuentes)) {
        const partes = ruta.split('/');
        let carpeta = raiz;
        for (const parte of partes.slice(0, -1)) {
            carpeta = carpeta[parte] ??= {};
        }
        carpeta[partes.at(-1)] = contenido;
    }
    return raiz;
}

// The standard headers that, in GCC's library, give names that LLVM's gives
// by more ways (measured with g++ 12): a unit that uses one with none of them
// included compiles with the page's compiler and not natively.
const deGcc = [
    {cabecera: 'cmath', dan: ['cmath', 'math.h', 'complex', 'random', 'valarray'],
     nombres: /\bstd::(isinf|isnan|isfinite|signbit|sqrt|cbrt|pow|exp|log|log10|log2|fabs|floor|ceil|round|lround|trunc|fmod|remainder|hypot|sin|cos|tan|atan2?)\b/g},
    {cabecera: 'stdexcept',
     dan: ['stdexcept', 'system_error', 'ios', 'iostream', 'istream', 'ostream', 'sstream',
           'fstream', 'iomanip', 'streambuf', 'locale', 'iterator', 'memory', 'atomic', 'chrono',
           'future', 'mutex', 'thread', 'regex', 'ranges', 'filesystem', 'complex'],
     nombres: /\bstd::(runtime_error|logic_error|invalid_argument|out_of_range|overflow_error|underflow_error|range_error|domain_error|length_error)\b/g},
];

// A C++ text with its comments and literals blanked, lines and columns kept.
const sinComentarios = (codigo) => codigo.replace(
    /\/\/[^\n]*|\/\*[\s\S]*?\*\/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'/g,
    (trozo) => trozo.replace(/[^\n]/g, ' '));

const inclusiones = (codigo) =>
    [...codigo.matchAll(/^[ \t]*#[ \t]*include[ \t]*([<"])([^>"\n]+)[>"]/gm)]
        .map(([, clase, ruta]) => ({propia: clase === '"', ruta}));

// Where an include may find a project file: beside the file that includes
// it, for a quoted one, and from the project's root (-I.), for either kind.
function candidatas(ruta, {propia, ruta: otra}) {
    const carpeta = ruta.split('/').slice(0, -1);
    const partes = [];
    for (const parte of [...(propia ? carpeta : []), ...otra.split('/')]) {
        if (parte === '..') {
            partes.pop();
        } else if (parte !== '.') {
            partes.push(parte);
        }
    }
    return propia ? [partes.join('/'), otra] : [otra];
}

// The project's files a unit reads: itself and the project's headers it
// includes, through theirs, as the texts are now (a learner may add an
// include); conditional ones among them, and a path that names a project
// file by either lookup, which only makes a key longer.
function leidos(unidad, fuentes) {
    const vistos = [];
    const visitar = (ruta) => {
        if (vistos.includes(ruta) || fuentes[ruta] === undefined) {
            return;
        }
        vistos.push(ruta);
        for (const inclusion of inclusiones(fuentes[ruta])) {
            candidatas(ruta, inclusion).forEach(visitar);
        }
    };
    visitar(unidad);
    return vistos.sort();
}

// The leading lines of a text: each an #include, blank, a // comment, part
// of a /* */ comment that takes whole lines, or #pragma once, up to the
// first line that is none of them (or that a backslash splices to the
// next). {fin: how many, inclusiones: theirs in order, entero: the text is
// nothing else, unaVez: it has #pragma once}.
function cabeza(codigo) {
    const lineas = codigo.split('\n');
    const hallado = {fin: 0, inclusiones: [], entero: false, unaVez: false};
    let enComentario = false;
    let k = 0;
    for (; k < lineas.length - 1; ++k) {  // the last has no line end: never part of it
        const linea = lineas[k].trim();
        if (/\\$/.test(linea)) {
            break;
        }
        const inclusion = /^#\s*include\s*(?:<([^>]*)>|"([^"]*)")\s*(?:\/\/.*)?$/.exec(linea);
        if (enComentario || linea.startsWith('/*')) {
            const cierre = linea.indexOf('*/', enComentario ? 0 : 2);
            if (cierre >= 0 && cierre !== linea.length - 2) {
                break;  // code after the comment
            }
            enComentario = cierre < 0;
        } else if (inclusion) {
            hallado.inclusiones.push({propia: inclusion[2] !== undefined, ruta: inclusion[1] ?? inclusion[2]});
        } else if (/^#\s*pragma\s+once$/.test(linea)) {
            hallado.unaVez = true;
        } else if (linea !== '' && !linea.startsWith('//')) {
            break;
        }
        if (!enComentario) {
            hallado.fin = k + 1;
        }
    }
    hallado.entero = k === lineas.length - 1 && !enComentario && lineas[k].trim() === '';
    return hallado;
}

// A unit's preamble: its leading lines, as cabeza() reads them, if they
// include something; else ''. A PCH of it stands for those lines while the
// unit still begins with them and every file it read is as it was.
function preambulo(codigo) {
    const {fin, inclusiones: suyas} = cabeza(codigo);
    return suyas.length === 0 ? '' : codigo.split('\n').slice(0, fin).join('\n') + '\n';
}

// The standard headers a unit reads before anything else: its preamble
// followed through the project's headers it includes (each with #pragma
// once, read from its start as the preamble is), up to the first line of any
// that is not such a line. Their PCH depends on no project file: it serves
// a unit while a header it includes is edited, and every unit that begins
// by the same ones.
function estandarPrimero(unidad, fuentes) {
    const estandar = [];
    const abiertos = new Set();
    const leer = (ruta) => {  // whether the file is nothing but such lines
        const {inclusiones: suyas, entero, unaVez} = cabeza(fuentes[ruta]);
        if (ruta !== unidad && !unaVez) {
            return false;
        }
        abiertos.add(ruta);
        for (const inclusion of suyas) {
            const propia = candidatas(ruta, inclusion).find((r) => fuentes[r] !== undefined);
            if (propia === undefined) {
                if (!estandar.includes(inclusion.ruta)) {
                    estandar.push(inclusion.ruta);
                }
            } else if (!abiertos.has(propia) && !leer(propia)) {
                return false;
            }
        }
        return entero;
    };
    leer(unidad);
    return estandar;
}

// What g++ says of a name its library has not declared: a unit's files, the
// project's headers it includes among them, looked at for the names above.
function faltanParaGcc(unidad, fuentes, cambiados) {
    const archivos = [];
    const estandar = new Set();
    const visitar = (ruta) => {
        if (archivos.includes(ruta) || fuentes[ruta] === undefined) {
            return;
        }
        archivos.push(ruta);
        for (const {propia, ruta: otra} of inclusiones(fuentes[ruta])) {
            if (propia && fuentes[otra] !== undefined) {
                visitar(otra);
            } else {
                estandar.add(otra);
            }
        }
    };
    visitar(unidad);
    const mensajes = [];
    for (const ruta of archivos.filter((r) => r in cambiados)) {
        const lineas = sinComentarios(fuentes[ruta]).split('\n');
        for (const {cabecera, dan, nombres} of deGcc) {
            if (dan.some((c) => estandar.has(c))) {
                continue;
            }
            lineas.forEach((linea, k) => {
                for (const uso of linea.matchAll(nombres)) {
                    const nombre = uso[1];
                    mensajes.push(
                        `${ruta}:${k + 1}:${uso.index + 6}: error: '${nombre}' is not a member of 'std'\n` +
                        `${ruta}:${k + 1}:${uso.index + 6}: note: 'std::${nombre}' is defined in header ` +
                        `'<${cabecera}>'; did you forget to '#include <${cabecera}>'?\n`);
                }
            });
        }
    }
    return mensajes.length === 0 ? '' :
        mensajes.join('') + 'Estos errores son los de g++, el compilador de la construcción ' +
        'nativa: la biblioteca del compilador de la página declara esos nombres sin su ' +
        '#include, y la de g++ no.\n';
}

// A trap of WebAssembly, said as the native build's run ends by it on Linux:
// {fin, porQue}, in the native judge's words.
function comoSenal(mensaje) {
    if (/unreachable/.test(mensaje)) {  // abort(), std::terminate() among its callers
        return {fin: 'ABORTADO', estado: 134, porQue: 'la señal 6, SIGABRT'};
    }
    if (/call stack|out of bounds/i.test(mensaje)) {  // a stack overflow, or a pointer off its memory
        return {fin: 'ANORMAL', porQue: 'la señal 11 (SIGSEGV), la de un acceso a memoria que no es del programa'};
    }
    if (/divide by zero|integer overflow/.test(mensaje)) {
        return {fin: 'ANORMAL', porQue: 'la señal 8 (SIGFPE), la de una operación aritmética imposible, ' +
                                        'como una división entera por cero'};
    }
    return {fin: 'ANORMAL', porQue: `un fallo de WebAssembly (${mensaje})`};
}

export function juntar(trozos) {
    const decodificador = new TextDecoder();
    return trozos.map((t) => decodificador.decode(t, {stream: true})).join('') +
           decodificador.decode();
}

// A run of a module on a text for its standard input, as the judge wants
// it: {fin, salida, errores, estado, porQue}. What it writes goes also to
// alEscribir(flujo, bytes), for a run stopped before it ends.
export async function ejecutarModulo(wasi, modulo, entrada, argumentos, alEscribir = () => {}) {
    const {WASI, File, OpenFile, ConsoleStdout} = wasi;
    const salida = [];
    const errores = [];
    const bytes = typeof entrada === 'string' ? new TextEncoder().encode(entrada) : entrada;
    const fds = [new OpenFile(new File(bytes)),
                 new ConsoleStdout((b) => { salida.push(b.slice()); alEscribir(1, b.slice()); }),
                 new ConsoleStdout((b) => { errores.push(b.slice()); alEscribir(2, b.slice()); })];
    const sistema = new WASI(argumentos, [], fds, {debug: false});  // its default logs every call
    const resultado = {fin: 'NORMAL', estado: 0, porQue: ''};
    try {
        const instancia = await WebAssembly.instantiate(modulo,
                                                        {wasi_snapshot_preview1: sistema.wasiImport});
        resultado.estado = sistema.start(instancia);
    } catch (error) {
        Object.assign(resultado, comoSenal(String(error?.message ?? error)));
    }
    return {...resultado, salida: juntar(salida), errores: juntar(errores)};
}

// What a verdict stopped on request throws.
export class Parado extends Error {}

export class Taller {
    // runClang: @yowasp/clang's; wasi: @bjorn3/browser_wasi_shim's exports;
    // traer(ruta): the bytes of a file of the site's, below ejercicios/;
    // correr(modulo, entrada, segundos, alto): a learner's program run with
    // a limit, as the native judge runs it (in the Worker, in a Worker of
    // its own), or not at all once alto.parado; without it, here, with none;
    // almacen: leer(nombre), guardar(nombre, {objeto, mensajes}) and
    // borrar(nombre), where the learner's compiled units are kept for the
    // next visit, and their PCHs; aparte(argumentos, archivos): runClang's
    // work done elsewhere (a second Worker, so that building a PCH never
    // delays a verdict), giving {hechos, mensajes}; without it, no PCH.
    constructor({runClang, wasi, datos, traer, correr, almacen, aparte}) {
        Object.assign(this, {runClang, wasi, datos, traer, almacen, aparte});
        this.correr = correr ?? ((modulo, entrada) => this.ejecutar(modulo, entrada));
        this.objetos = new Map();   // a unit's object and messages, by the texts it was compiled from
        this.modulos = new Map();   // a linked program, by its objects
        this.corridas = new WeakMap();  // a program's results, by its input
        this.preambulos = new Map();  // a preamble's PCH (null if it has none), by what it read
        this.ultimos = new Map();  // the name of the last preamble's PCH built, by its unit
        // How each of the learner's units was compiled last: 'conPreambulo',
        // 'conEstandar' (with either PCH) or 'completa'.
        this.usos = new Map();
    }

    // The judge, the native one's core compiled for the page, and the
    // exercises' cases as it reads them.
    async iniciar() {
        this.juez = await WebAssembly.compile(await this.traer('juez.wasm'));
        const {salida, errores, estado} =
            await this.ejecutar(this.juez, this.peticion([]), ['juez', 'casos']);
        if (estado !== 0) {
            throw new Error(errores);
        }
        ({segundos: this.segundos, ejercicios: this.ejercicios} = JSON.parse(salida));
    }

    // The judge's input: the exercises (all, those of the indices given, or
    // none with null), each its folder, statement and cases, and after each
    // what the caller adds; every field its length in bytes, a colon and the
    // bytes.
    peticion(primeros, tras = () => [], indices = this.datos.ejercicios.map((_, i) => i)) {
        const codificador = new TextEncoder();
        const trozos = [];
        const campo = (valor) => {
            const bytes = codificador.encode(String(valor));
            trozos.push(codificador.encode(bytes.length + ':'), bytes);
        };
        primeros.forEach(campo);
        if (indices && indices.length !== 1) {
            campo(indices.length);
        }
        for (const i of indices ?? []) {
            const ejercicio = this.datos.ejercicios[i];
            [ejercicio.carpeta, ejercicio.enunciadoMd, ejercicio.casos, ...tras(i)].forEach(campo);
        }
        const todo = new Uint8Array(trozos.reduce((n, t) => n + t.length, 0));
        trozos.reduce((donde, t) => (todo.set(t, donde), donde + t.length), 0);
        return todo;
    }

    // Whether a unit is the site's: its files are as the build had them.
    sinCambios(unidad, fuentes) {
        const hecha = this.datos.unidades[unidad];
        return hecha !== undefined &&
               [unidad, ...hecha.incluye].every((ruta) => fuentes[ruta] === this.datos.fuentes[ruta]);
    }

    async precompilado(ruta) {
        if (!this.objetos.has(ruta)) {
            this.objetos.set(ruta, this.traer(ruta));
        }
        return this.objetos.get(ruta);
    }

    // A unit's object: the site's, if the learner changed none of its files;
    // else compiled, once for each set of texts. Its messages, warnings
    // among them, are the compiler's, or g++'s for what only g++ refuses.
    async objeto(unidad, fuentes, cambiados) {
        const hecha = this.datos.unidades[unidad];
        if (this.sinCambios(unidad, fuentes)) {
            return {objeto: await this.precompilado(hecha.objeto), mensajes: ''};
        }
        const clave = JSON.stringify(leidos(unidad, fuentes).map((ruta) => [ruta, fuentes[ruta]]));
        if (!this.objetos.has(clave)) {
            const deGcc = faltanParaGcc(unidad, fuentes, cambiados);
            const compilar = async () => {
                const hecho = await this.compilarUnidad(unidad, fuentes);
                return {objeto: deGcc ? null : hecho.objeto, mensajes: hecho.mensajes + deGcc};
            };
            // Kept across visits when the Worker gives a store: by the
            // compiler, its options, the unit and every text it reads.
            const compilado = !this.almacen ? compilar() : (async () => {
                const nombre = JSON.stringify([this.datos.version, this.datos.opciones.compilar, unidad]) + clave;
                const guardado = await this.almacen.leer(nombre).catch(() => null);
                if (guardado) {
                    return guardado;
                }
                const hecho = await compilar();
                if (hecho.objeto) {
                    await this.almacen.guardar(nombre, hecho).catch(() => {});
                }
                return hecho;
            })();
            this.objetos.set(clave, compilado);
        }
        return this.objetos.get(clave);
    }

    // A unit's compile command, the same for its object and for its PCHs,
    // which Clang takes only with the options they were built with.
    compilacion(...resto) {
        return ['clang++', ...this.datos.opciones.compilar, '-fdiagnostics-color=never', ...resto];
    }

    // A unit compiled: with its preamble's PCH, or its first standard
    // headers', when one is ready for it, else the whole of it. The PCH's
    // result is taken only when nothing in it could tell the two apart:
    // every message is about the files compiled anew (one about a file of
    // the PCH's would say it was included from the PCH's own); otherwise, a
    // stale or corrupt PCH among the reasons, the whole compile.
    async compilarUnidad(unidad, fuentes) {
        const compilar = (archivos, antes = []) => clang(
            this.runClang, this.compilacion(...antes, '-c', unidad, '-o', 'unidad.o'), arbolDe(archivos));
        for (const suyo of this.preambulosDe(unidad, fuentes)) {
            const pch = await this.pchListo(suyo);
            if (!pch) {
                continue;
            }
            const {hechos, mensajes} = await compilar(
                {...fuentes, [suyo.cabecera]: suyo.texto, 'preambulo.pch': pch},
                ['-include-pch', 'preambulo.pch']);
            const objeto = hechos['unidad.o'] ?? null;
            // A project header is read as in the whole compile after the
            // standard headers' PCH, not after the preamble's.
            const admitida = (ruta) => (suyo.clase === 'conEstandar'
                ? fuentes[ruta.replace(/^\.\//, '')] !== undefined : ruta === unidad);
            const ajeno = mensajes.split('\n').some((linea) => {
                const donde = /^(?:In file included from )?([^\s:][^:]*):\d+:(?:\d+: )?/.exec(linea);
                return /<built-in>|precompiled|preambulo|fatal error/.test(linea) ||
                       (donde !== null && !admitida(donde[1]));
            });
            const falla = new RegExp(`^${escapar(unidad)}:\\d+:\\d+: error: `, 'm').test(mensajes);
            if (!ajeno && (objeto || falla)) {
                this.usos.set(unidad, suyo.clase);
                return {objeto, mensajes};
            }
            break;
        }
        this.usos.set(unidad, 'completa');
        const {hechos, mensajes} = await compilar(fuentes);
        return {objeto: hechos['unidad.o'] ?? null, mensajes};
    }

    // The PCHs a unit may be compiled with, each with the text it is built
    // from, its file's name and its name in the store: its preamble's (in
    // the unit's folder, where a quoted include looks first; named by its
    // text and every project text it reads), then its first standard
    // headers' (named by them alone).
    preambulosDe(unidad, fuentes) {
        const nombre = (...partes) =>
            JSON.stringify([this.datos.version, this.datos.opciones.compilar, ...partes]);
        const lista = [];
        const texto = preambulo(fuentes[unidad] ?? '');
        if (texto !== '') {
            const cabecera = unidad + '.preambulo.hpp';
            const leen = leidos(cabecera, {...fuentes, [cabecera]: texto}).filter((r) => r !== cabecera);
            lista.push({clase: 'conPreambulo', texto, cabecera,
                        clave: nombre('pch', cabecera, texto, leen.map((ruta) => [ruta, fuentes[ruta]]))});
        }
        const estandar = fuentes[unidad] === undefined ? [] : estandarPrimero(unidad, fuentes);
        if (estandar.length > 0) {
            lista.push({clase: 'conEstandar', texto: estandar.map((c) => `#include <${c}>\n`).join(''),
                        cabecera: 'estandar.preambulo.hpp', clave: nombre('pch', estandar)});
        }
        return lista;
    }

    // A PCH built already, here or on an earlier visit; one still being
    // built is not waited for.
    async pchListo({clave}) {
        const hecho = this.preambulos.get(clave);
        if (hecho !== undefined) {
            return hecho instanceof Promise ? null : hecho;
        }
        const guardado = await this.almacen?.leer(clave).catch(() => null);
        if (guardado?.objeto?.length) {
            this.preambulos.set(clave, guardado.objeto);
            return guardado.objeto;
        }
        return null;
    }

    // After a verdict: the PCHs of the preamble of each unit the learner
    // changed, and of the first standard headers of each unit compiled
    // anew, built elsewhere with the very options the unit is compiled with,
    // and kept. One whose build says anything (a warning in a header, an
    // error) is not kept: its units are compiled whole, messages and all.
    // Resolves when all are built.
    async prepararPreambulos(cambiados) {
        if (!this.aparte) {
            return;
        }
        const fuentes = {...this.datos.fuentes, ...cambiados};
        const unidades = new Set([...Object.keys(this.datos.unidades),
                                  ...Object.keys(cambiados).filter((r) => r.endsWith('.cpp'))]);
        const encargos = [];
        for (const unidad of unidades) {
            if (this.sinCambios(unidad, fuentes)) {
                continue;
            }
            for (const suyo of this.preambulosDe(unidad, fuentes)) {
                const ajena = suyo.clase === 'conPreambulo' && !(unidad in cambiados);
                if (ajena || this.preambulos.has(suyo.clave)) {
                    continue;
                }
                const encargo = (async () => {
                    if (await this.pchListo(suyo)) {
                        return;
                    }
                    const {hechos, mensajes} = await this.aparte(
                        this.compilacion('-x', 'c++-header', suyo.cabecera, '-o', 'preambulo.pch'),
                        arbolDe({...fuentes, [suyo.cabecera]: suyo.texto}));
                    const pch = mensajes === '' && hechos['preambulo.pch'] || null;
                    this.preambulos.set(suyo.clave, pch);
                    if (pch) {
                        await this.almacen?.guardar(suyo.clave, {objeto: pch, mensajes: ''}).catch(() => {});
                    }
                    // A unit's earlier preamble goes: a header edited again
                    // and again would otherwise keep a PCH for each text.
                    const antes = this.ultimos.get(unidad);
                    if (suyo.clase === 'conPreambulo' && antes !== suyo.clave) {
                        this.ultimos.set(unidad, suyo.clave);
                        if (antes !== undefined) {
                            this.preambulos.delete(antes);
                            await this.almacen?.borrar?.(antes).catch(() => {});
                        }
                    }
                })();
                this.preambulos.set(suyo.clave, encargo);
                encargos.push(encargo.catch(() => this.preambulos.set(suyo.clave, null)));
            }
        }
        await Promise.all(encargos);
    }

    // The units of a program, from the build's lists; a program the
    // learner adds (estaticos3) is its own file beside a library's.
    unidadesDe(programa, fuentes) {
        const lista = this.datos.programas[programa];
        if (lista) {
            return [...lista.fuentes, ...lista.bibliotecas.flatMap((b) => this.datos.bibliotecas[b])];
        }
        const propia = Object.keys(fuentes).find((ruta) => ruta.endsWith('/' + programa + '.cpp'));
        const biblioteca = propia?.split('/')[0];
        if (!propia || !this.datos.bibliotecas[biblioteca]) {
            return null;
        }
        return [propia, ...this.datos.bibliotecas[biblioteca], ...this.datos.bibliotecas.consola];
    }

    // The program built from the learner's files: {modulo, mensajes}, with
    // mensajes alone when it does not build, or null when there is no such
    // program.
    async construir(programa, cambiados) {
        const fuentes = {...this.datos.fuentes, ...cambiados};
        const unidades = this.unidadesDe(programa, fuentes);
        if (!unidades) {
            return null;
        }
        // None of its files changed: the site's own build of it.
        const delSitio = this.datos.enlazados[programa];
        if (delSitio && unidades.every((u) => this.sinCambios(u, fuentes))) {
            if (!this.modulos.has(delSitio)) {
                this.modulos.set(delSitio, this.traer(delSitio).then((b) => WebAssembly.compile(b)));
            }
            return {modulo: await this.modulos.get(delSitio), mensajes: ''};
        }
        // A learner's file left empty is said as such, not as what follows.
        const suyos = new Set(unidades.flatMap((u) => [u, ...(this.datos.unidades[u]?.incluye ?? [])]));
        const vacios = [...suyos].filter((r) => r in cambiados && cambiados[r].trim() === '');
        if (vacios.length > 0) {
            return {mensajes: vacios.map((u) => `${u}: el archivo está vacío.\n`).join('')};
        }
        const hechos = await Promise.all(unidades.map((u) => this.objeto(u, fuentes, cambiados)));
        const avisos = hechos.map((h) => h.mensajes).filter(Boolean);
        const mensajes = avisos.join('');
        if (hechos.some((h) => !h.objeto)) {
            return {mensajes};
        }
        // WASI's start calls a main() that is not there as a trap; natively
        // the link fails.
        const nombres = ['__main_void', '__main_argc_argv'].map((n) => new TextEncoder().encode(n));
        const conMain = (objeto) => nombres.some((nombre) => contiene(objeto, nombre));
        if (!hechos.some((h) => conMain(h.objeto))) {
            return {mensajes: mensajes + `Ninguno de los archivos de ${programa} define main(), ` +
                    `y sin ella no hay programa: ${unidades.join(', ')}.\n`};
        }
        const runtime = await Promise.all(this.datos.runtime.map((r) => this.precompilado(r)));
        const todos = [...hechos.map((h) => h.objeto), ...runtime];
        for (const [otros, modulo] of this.modulos) {
            if (Array.isArray(otros) && otros.length === todos.length && otros.every((o, k) => o === todos[k])) {
                return {modulo, mensajes, avisos};
            }
        }
        // Each object named by its unit, so that the linker's messages name
        // the learner's file, as CMake's objects do natively.
        const rutas = [...unidades.map((u) => u + '.o'), ...this.datos.runtime];
        const archivos = arbolDe(Object.fromEntries(rutas.map((r, k) => [r, todos[k]])));
        const enlazado = await clang(
            this.runClang, ['clang++', ...this.datos.opciones.enlazar, ...rutas, '-o', 'programa.wasm'],
            archivos);
        if (!enlazado.hechos['programa.wasm']) {
            return {mensajes: mensajes + enlazado.mensajes};
        }
        const modulo = await WebAssembly.compile(enlazado.hechos['programa.wasm']);
        this.modulos.set(todos, modulo);
        return {modulo, mensajes, avisos};
    }

    // A run of the page's own judge, here.
    ejecutar(modulo, entrada, argumentos = ['programa']) {
        return ejecutarModulo(this.wasi, modulo, entrada, argumentos);
    }

    // A case's run of a learner's program, once for each program and input:
    // a run that was stopped is not kept, and is run again for a verdict
    // that shared it and was not stopped.
    async caso(modulo, entrada, alto) {
        if (!this.corridas.has(modulo)) {
            this.corridas.set(modulo, new Map());
        }
        const suyas = this.corridas.get(modulo);
        for (;;) {
            if (!suyas.has(entrada)) {
                const corrida = this.correr(modulo, entrada, this.segundos, alto);
                suyas.set(entrada, corrida);
                corrida.then((r) => r.fin === 'PARADO' && suyas.delete(entrada),
                             () => suyas.delete(entrada));
            }
            const resultado = await suyas.get(entrada);
            if (alto?.parado) {
                throw new Parado();
            }
            if (resultado.fin !== 'PARADO') {
                return resultado;
            }
        }
    }

    // The programs of every case, built from the learner's files, and their
    // messages; nothing is run.
    async construirTodo(cambiados) {
        for (const ejercicio of this.ejercicios) {
            for (const caso of ejercicio.casos) {
                await this.construir(this.programaDe(ejercicio, caso), cambiados);
            }
        }
    }

    programaDe(ejercicio, caso) {
        return caso.comprobacion ? `${ejercicio.carpeta}/${caso.comprobacion}` : caso.programa;
    }

    // An exercise's cases run in order, as the native judge runs them, up to
    // one that did not end by itself, which fails whatever it wrote: the
    // results, and the messages of its programs' builds, or {mensajes} alone
    // when one does not build.
    async ejecutarCasos(ejercicio, cambiados, alto, avisos) {
        const resultados = [];
        for (const caso of ejercicio.casos) {
            if (alto?.parado) {
                throw new Parado();
            }
            const programa = await this.construir(this.programaDe(ejercicio, caso), cambiados);
            if (programa && !programa.modulo) {
                return {mensajes: programa.mensajes};
            }
            programa?.avisos?.forEach((a) => avisos.add(a));
            const resultado = programa ? await this.caso(programa.modulo, caso.entrada, alto)
                                       : {fin: 'SIN_PROGRAMA', estado: 0, porQue: '', salida: '',
                                          errores: ''};
            resultados.push(resultado);
            if (resultado.fin !== 'NORMAL' && resultado.fin !== 'SIN_PROGRAMA') {
                break;
            }
        }
        return {resultados};
    }

    campos(resultados) {
        return [resultados.length, ...resultados.flatMap(
            (r) => [r.fin, r.estado, r.porQue, r.salida, r.errores])];
    }

    // The verdict on the exercise open, in the native judge's words: how
    // many are done, in order, and what the judge says of this one alone.
    // Only the cases it needs are run: the exercises in order up to the
    // first not done, and the one open. alto.parado, set meanwhile, stops it.
    async veredicto(numero, cambiados, alto = {}) {
        const abierto = this.ejercicios.findIndex((e) => e.carpeta.startsWith(numero + '-'));
        const resultados = this.ejercicios.map(() => []);
        const avisos = new Set();
        const falla = async (mensajes) => ({
            texto: 'La construcción falla: abajo están los mensajes del compilador.\n',
            mensajes: mensajes + await this.explicar(mensajes, true, cambiados), hecho: false});
        for (let i = 0; i < this.ejercicios.length; ++i) {
            const hecho = await this.ejecutarCasos(this.ejercicios[i], cambiados, alto, avisos);
            if (!hecho.resultados) {
                return await falla(hecho.mensajes);
            }
            resultados[i] = hecho.resultados;
            const {estado} = await this.ejecutar(
                this.juez, this.peticion([], () => this.campos(resultados[i]), [i]),
                ['juez', 'hecho']);
            if (estado !== 0) {
                break;
            }
        }
        if (abierto >= 0 && resultados[abierto].length === 0) {
            const hecho = await this.ejecutarCasos(this.ejercicios[abierto], cambiados, alto, avisos);
            if (!hecho.resultados) {
                return await falla(hecho.mensajes);
            }
            resultados[abierto] = hecho.resultados;
        }
        const {salida, errores, estado} = await this.ejecutar(
            this.juez, this.peticion([numero], (i) => this.campos(resultados[i])),
            ['juez', 'veredicto']);
        const mensajes = [...avisos].join('');
        return {texto: salida + errores, mensajes: mensajes + await this.explicar(mensajes, false, cambiados),
                hecho: estado === 0};
    }

    // What the native judge says after the compiler's messages, from the
    // same table: the first error it knows explained, or, for a build that
    // succeeds, the first warning. The page's own Spanish messages (an
    // empty file, no main()) are not the compiler's, and are left alone.
    async explicar(mensajes, falla, cambiados) {
        if (!/(?:error|warning):/.test(mensajes)) {
            return '';
        }
        const fuentes = {...this.datos.fuentes, ...cambiados};
        const nombrados = Object.keys(fuentes).filter((ruta) => mensajes.includes(ruta + ':'));
        const {salida, errores} = await this.ejecutar(
            this.juez, this.peticion([falla ? 1 : 0, this.datos.errores, mensajes, nombrados.length,
                                      ...nombrados.flatMap((ruta) => [ruta, fuentes[ruta]])], undefined, null),
            ['juez', 'compilacion']);
        return salida + errores;
    }
}

const escapar = (texto) => texto.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

function contiene(bytes, buscado) {
    const primero = buscado[0];
    for (let k = bytes.indexOf(primero); k >= 0 && k + buscado.length <= bytes.length;
         k = bytes.indexOf(primero, k + 1)) {
        if (buscado.every((b, j) => bytes[k + j] === b)) {
            return true;
        }
    }
    return false;
}
