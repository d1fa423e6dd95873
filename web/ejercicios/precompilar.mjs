// The site's part of the exercises in the browser, made at build time with
// the very compiler the page runs (@yowasp/clang, under node):
// - the C++ exception runtime its libc++abi lacks, from the libc++abi and
//   libunwind sources that Debian's emscripten package ships;
// - every unit of the lessons' libraries and programs, and of the checks some
//   exercises carry, precompiled with the page's flags, each with the
//   project files it includes, so that the page compiles only the units
//   whose files the learner changed;
// - the judge's core (ejercicios/juez), the native judge's own code, with
//   juez_pagina.cpp as its main(): juez.wasm, which words the page's verdict
//   and explains its compiler's messages from errores.toml, shipped too;
// - the exercises: statement and hints as HTML (cmark-gfm), their cases, and
//   the lesson files each one changes, read from its reference solution;
// - the compiler itself, its large files gzipped, its file writes mended.
//
// node precompilar.mjs RAIZ UNIDADES.json EMSCRIPTEN_LIB CLANG_BUNDLE DESTINO

import {execFileSync} from 'node:child_process';
import {mkdirSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from 'node:fs';
import {dirname, join, relative} from 'node:path';
import {pathToFileURL} from 'node:url';
import {gzipSync} from 'node:zlib';

import {opciones} from './opciones.mjs';

const [raiz, rutaUnidades, emscripten, bundle, destino] = process.argv.slice(2);
const {runClang, version} = await import(pathToFileURL(bundle));
const unidades = JSON.parse(readFileSync(rutaUnidades, 'utf8'));
await runClang(null, {}, {fetchProgress: () => {}});  // loads it, quietly

function arbol(carpeta, filtro = () => true) {
    const hojas = {};
    for (const nombre of readdirSync(carpeta)) {
        const ruta = join(carpeta, nombre);
        if (statSync(ruta).isDirectory()) {
            hojas[nombre] = arbol(ruta, filtro);
        } else if (filtro(nombre)) {
            hojas[nombre] = readFileSync(ruta);
        }
    }
    return hojas;
}

// What the compiler writes goes to this process's standard error, as a
// build's compiler does.
const alError = (bytes) => bytes && process.stderr.write(bytes);

async function compilar(archivos, argumentos, salida) {
    const hechos = await runClang(argumentos, archivos, {stdout: alError, stderr: alError});
    return hechos[salida];
}

function escribir(ruta, contenido) {
    mkdirSync(dirname(ruta), {recursive: true});
    writeFileSync(ruta, contenido);
}

// Only the gzipped file: one an earlier build left as it was goes.
function escribirComprimido(ruta, contenido) {
    escribir(ruta + '.gz', gzipSync(contenido, {level: 9}));
    rmSync(ruta, {force: true});
}

// The runtime. LLVM 14's libc++abi (emscripten 3.1.6's) against this
// package's newer libc++ headers: the names those dropped are given back.
const runtime = {
    abi: arbol(join(emscripten, 'libcxxabi')),
    unwind: arbol(join(emscripten, 'libunwind')),
    'excepcion_sin_capturar.cpp': readFileSync(new URL('excepcion_sin_capturar.cpp', import.meta.url)),
    'ubsan.cpp': readFileSync(new URL('ubsan.cpp', import.meta.url)),
    'etiqueta_de_excepciones.S': readFileSync(new URL('etiqueta_de_excepciones.S', import.meta.url)),
};
const deLaAbi = ['-std=c++17', '-D_LIBCXXABI_BUILDING_LIBRARY', '-D__USING_WASM_EXCEPTIONS__',
                 '-D_LIBCPP_ENABLE_CXX17_REMOVED_UNEXPECTED_FUNCTIONS', '-D_LIBCPP_INLINE_VISIBILITY=',
                 '-Iabi/include', '-Iunwind/include'];
const piezas = [
    ['clang++', 'abi/src/cxa_exception.cpp', 'cxa_exception.o', deLaAbi],
    ['clang++', 'abi/src/cxa_personality.cpp', 'cxa_personality.o', deLaAbi],
    // Its config.h knows WebAssembly only as Emscripten.
    ['clang', 'unwind/src/Unwind-wasm.c', 'unwind_wasm.o',
     ['-D__EMSCRIPTEN__', '-D__USING_WASM_EXCEPTIONS__', '-D_LIBUNWIND_DISABLE_VISIBILITY_ANNOTATIONS',
      '-Iunwind/include']],
    ['clang', 'etiqueta_de_excepciones.S', 'etiqueta_de_excepciones.o', []],
    ['clang++', 'excepcion_sin_capturar.cpp', 'excepcion_sin_capturar.o', ['-std=c++20']],
    ['clang++', 'ubsan.cpp', 'ubsan.o', ['-std=c++20']],
];
const objetosDelRuntime = [];
for (const [compilador, fuente, objeto, propias] of piezas) {
    const hecho = await compilar(runtime, [compilador, ...opciones.runtime, ...propias, '-c', fuente,
                                           '-o', objeto], objeto);
    escribir(join(destino, 'runtime', objeto), hecho);
    objetosDelRuntime.push('runtime/' + objeto);
}

// The project's files a unit may include: the lessons' folders, and the
// exercises' own C++ (the judge's core, the checks some exercises carry).
const carpetas = ['consola', 'calculadora', 'excepciones', 'estaticos'];
const proyecto = {};
for (const carpeta of [...carpetas, 'ejercicios']) {
    proyecto[carpeta] = arbol(join(raiz, carpeta), (nombre) => /\.(cpp|hpp)$/.test(nombre));
}
const fuentes = {};
(function aplanar(hojas, prefijo) {
    for (const [nombre, hoja] of Object.entries(hojas)) {
        if (hoja instanceof Uint8Array) {
            fuentes[prefijo + nombre] = Buffer.from(hoja).toString('utf8');
        } else {
            aplanar(hoja, prefijo + nombre + '/');
        }
    }
})(proyecto, '');

// Each check of an exercise's own is a program on the lessons' libraries,
// named as the native judge names it: its folder and its name.
const lecciones = ['calculadora', 'excepciones', 'estaticos', 'consola'];
for (const ruta of Object.keys(fuentes)) {
    const comprobacion = /^ejercicios\/(\d\d-[^/]+)\/([^/]+)\.cpp$/.exec(ruta);
    if (comprobacion) {
        unidades.programas[`${comprobacion[1]}/${comprobacion[2]}`] =
            {fuentes: [ruta], bibliotecas: lecciones};
    }
}

// Each unit, with what it includes of the project, from the compiler's own
// dependency list.
const todas = new Set([...Object.values(unidades.bibliotecas).flat(),
                       ...Object.values(unidades.programas).flatMap((p) => p.fuentes)]);
const precompiladas = {};
async function unidad(ruta) {
    const hechos = await runClang(['clang++', ...opciones.compilar, '-MD', '-MF', 'unidad.d', '-c',
                                   ruta, '-o', 'unidad.o'],
                                  structuredClone(proyecto), {stdout: alError, stderr: alError});
    const d = hechos['unidad.d'];  // a text, as the package gives ASCII files
    const reglas = (typeof d === 'string' ? d : new TextDecoder().decode(d)).replace(/\\\n/g, ' ');
    const incluye = reglas.slice(reglas.indexOf(':') + 1).trim().split(/\s+/)
        .filter((otra) => otra in fuentes && otra !== ruta);
    return {objeto: hechos['unidad.o'], incluye};
}
for (const ruta of todas) {
    const objeto = 'objetos/' + ruta.replace(/\.cpp$/, '.o');
    const hecha = await unidad(ruta);
    escribir(join(destino, objeto), hecha.objeto);
    precompiladas[ruta] = {objeto, incluye: hecha.incluye};
}

// What the page fetches gzipped whatever the host does, and its Worker
// decompresses: the linked programs, and the compiler's large files.
const comprimidos = [];

// Each program linked as the lesson's files make it: the page links only
// those whose units it compiled anew.
async function enlazar(objetos, salida) {
    const archivos = {};
    const nombres = objetos.map((objeto, k) => {
        archivos[`o${k}.o`] = objeto;
        return `o${k}.o`;
    });
    const hechos = await runClang(['clang++', ...opciones.enlazar, ...nombres, '-o', 'a.wasm'],
                                  archivos, {stdout: alError, stderr: alError});
    escribirComprimido(join(destino, salida), hechos['a.wasm']);
    comprimidos.push(salida);
}
const delRuntime = objetosDelRuntime.map((r) => readFileSync(join(destino, r)));
const enlazados = {};
for (const [programa, {fuentes: suyas, bibliotecas}] of Object.entries(unidades.programas)) {
    const objetos = [...suyas, ...bibliotecas.flatMap((b) => unidades.bibliotecas[b])]
        .map((ruta) => readFileSync(join(destino, precompiladas[ruta].objeto)));
    enlazados[programa] = `programas/${programa.replace('/', '-')}.wasm`;
    await enlazar([...objetos, ...delRuntime], enlazados[programa]);
}

// The judge's core, the native one's code, for the page's verdict.
const delJuez = [];
for (const ruta of ['ejercicios/juez/casos.cpp', 'ejercicios/juez/veredicto.cpp',
                    'ejercicios/juez/compilador.cpp', 'ejercicios/juez/informe.cpp']) {
    delJuez.push((await unidad(ruta)).objeto);
}
{
    const archivos = structuredClone(proyecto);
    archivos['juez_pagina.cpp'] = readFileSync(new URL('juez_pagina.cpp', import.meta.url));
    const hechos = await runClang(['clang++', ...opciones.compilar, '-c', 'juez_pagina.cpp', '-o',
                                   'juez_pagina.o'], archivos, {stdout: alError, stderr: alError});
    delJuez.push(hechos['juez_pagina.o']);
}
await enlazar([...delJuez, ...delRuntime], 'juez.wasm');

// A statement or its hints as the page shows them: its links to the
// project's files go to the pages the site's guides made of them (guias.py
// names them so), and "Comprobarlo" says the page's way, not the commands.
function paraLaPagina(cuerpo, carpeta) {
    const enlazado = cuerpo.replace(/href="([^"#:]+)(#[^"]*)?"/g, (_, ruta, ancla = '') => {
        const objetivo = join('ejercicios', carpeta, ruta).split('\\').join('/');
        return `href="${objetivo.endsWith('.md') ? objetivo.slice(0, -3) : objetivo}.html${ancla}"`;
    });
    return enlazado.replace(/(<h2[^>]*>Comprobarlo<\/h2>\n)[\s\S]*?(?=<h2)/, '$1' +
        '<p>En esta página, pulsa «Comprobar», debajo de los archivos. La página compila ' +
        'tus archivos en el propio navegador, con las mismas advertencias y comprobaciones ' +
        'que la construcción de los ejercicios. Juzga los ejercicios en orden, como el ' +
        'juez. Mientras falte algo, muestra el primer caso que no pasa: qué escribe el ' +
        'programa, qué pide el ejercicio y en qué línea y columna difieren. Después ' +
        'indica qué falta y dónde están este enunciado y sus ' +
        `<a href="ejercicios/${carpeta}/pistas.html">pistas</a>, que van de una orientación ` +
        'general a casi la respuesta. Cuando el ejercicio está hecho, lo anuncia: ' +
        `<code>¡Ejercicio ${carpeta.slice(0, 2)} hecho!</code>. Cada caso tiene ` +
        '10 segundos, como con el juez, y el botón «Detener» corta la comprobación antes de ' +
        'que termine.</p>\n' +
        '<p>Lo que escribes queda guardado en este navegador. Para comprobar el ejercicio en ' +
        'tu equipo, con el juez de la línea de comandos, consulta la guía de los ejercicios en ' +
        '<a href="README.es.html">README.es.md</a>.</p>\n');
}

// The exercises, in the order of their folders' names.
const ejercicios = [];
const carpetaDeEjercicios = join(raiz, 'ejercicios');
for (const carpeta of readdirSync(carpetaDeEjercicios).filter((n) => /^\d\d-/.test(n)).sort()) {
    const leer = (nombre) => readFileSync(join(carpetaDeEjercicios, carpeta, nombre), 'utf8');
    const html = (nombre) => execFileSync('cmark-gfm', ['--extension', 'table', '--extension',
                                                        'autolink', '--extension', 'strikethrough'],
                                          {input: leer(nombre), encoding: 'utf8'});
    const enunciado = leer('enunciado.md');
    const casos = leer('casos.toml');
    // The lesson files its reference solution changes, and the ones it adds.
    const cambia = [];
    for (const [, ruta] of leer('solucion.patch').matchAll(/^\+\+\+ b\/(\S+)$/gm)) {
        if (carpetas.includes(ruta.split('/')[0]) && /\.(cpp|hpp)$/.test(ruta)) {
            cambia.push(ruta);
        }
    }
    ejercicios.push({
        carpeta,
        enunciado: paraLaPagina(html('enunciado.md'), carpeta),
        enunciadoMd: enunciado,
        pistas: paraLaPagina(html('pistas.md'), carpeta),
        casos,
        cambia,
    });
}

// The package's in-memory files copy the whole file on every write, which
// makes writing one quadratic in its size (a linked program is written in
// small pieces): a file written grows into a buffer that doubles instead.
const escrituraCuadratica = `  write(contents) {
    const offset = Number(this.offset);
    const newData = new Uint8Array(Math.max(this.file.data.length, offset + contents.length));
    newData.set(this.file.data);
    newData.subarray(offset).set(contents);
    this.file.data = newData;
    this.offset += BigInt(contents.length);
  }`;
const escrituraQueCrece = `  write(contents) {
    const offset = Number(this.offset);
    const end = offset + contents.length;
    let data = this.file.data;
    if (end > data.length) {
      if (this.file.growing === data.buffer && end <= data.buffer.byteLength) {
        data = new Uint8Array(data.buffer, 0, end);
      } else {
        const grown = new Uint8Array(Math.max(end, 2 * data.length, 65536));
        grown.set(data);
        this.file.growing = grown.buffer;
        data = grown.subarray(0, end);
      }
    }
    data.set(contents, offset);
    this.file.data = data;
    this.offset += BigInt(contents.length);
  }`;

// The compiler's files, into the site: the large ones gzipped, since a
// static host need not compress (python3 -m http.server does not).
for (const nombre of readdirSync(dirname(bundle))) {
    let contenido = readFileSync(join(dirname(bundle), nombre));
    if (nombre === 'bundle.js') {
        const codigo = contenido.toString('utf8');
        if (!codigo.includes(escrituraCuadratica)) {
            throw new Error("the compiler package's file writes are no longer as precompilar.mjs mends them");
        }
        contenido = Buffer.from(codigo.replace(escrituraCuadratica, escrituraQueCrece));
    }
    if (contenido.length > 1 << 20) {
        escribirComprimido(join(destino, 'clang', nombre), contenido);
        comprimidos.push('clang/' + nombre);
    } else {
        escribir(join(destino, 'clang', nombre), contenido);
    }
}

writeFileSync(join(destino, 'datos.json'), JSON.stringify({
    version,
    comprimidos,
    opciones,
    runtime: objetosDelRuntime,
    bibliotecas: unidades.bibliotecas,
    programas: unidades.programas,
    enlazados,
    unidades: precompiladas,
    fuentes,
    errores: readFileSync(join(raiz, 'ejercicios/juez/errores.toml'), 'utf8'),
    ejercicios,
}));
console.log(`precompilar: ${todas.size} units, ${ejercicios.length} exercises, into ${relative(process.cwd(), destino)}`);
