// The exercises' workshop: builds the learner's programs with the page's
// compiler and runs them on a case's input, the same code in the page's
// Worker and under node. What the site's build precompiled (datos.json) is
// used for every unit none of whose files the learner changed.

import {diferencias, hecho, leerCasos, noHecho, progreso, tituloDe, todosHechos}
    from './juez.mjs';

const texto = (bytes) => typeof bytes === 'string' ? bytes : new TextDecoder().decode(bytes);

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

export class Taller {
    // runClang: @yowasp/clang's; wasi: @bjorn3/browser_wasi_shim's exports;
    // traer(ruta): the bytes of a file of the site's, below ejercicios/.
    constructor({runClang, wasi, datos, traer}) {
        Object.assign(this, {runClang, wasi, datos, traer});
        this.objetos = new Map();   // a unit's object, by the texts it was compiled from
        this.modulos = new Map();   // a linked program, by its objects
        this.ejercicios = datos.ejercicios.map((e) => ({
            ...e, titulo: tituloDe(e.enunciadoMd), casos: e.casos ? leerCasos(e.casos) : [],
        }));
    }

    async precompilado(ruta) {
        if (!this.objetos.has(ruta)) {
            this.objetos.set(ruta, this.traer(ruta));
        }
        return this.objetos.get(ruta);
    }

    // A unit's object: the site's, if the learner changed none of its files;
    // else compiled, once for each set of texts.
    async objeto(unidad, fuentes, mensajes) {
        const hecha = this.datos.unidades[unidad];
        const suyos = hecha ? [unidad, ...hecha.incluye] : Object.keys(fuentes).sort();
        if (hecha && suyos.every((ruta) => fuentes[ruta] === this.datos.fuentes[ruta])) {
            return this.precompilado(hecha.objeto);
        }
        const clave = JSON.stringify(suyos.map((ruta) => [ruta, fuentes[ruta]]));
        if (!this.objetos.has(clave)) {
            const errores = [];
            const guardar = (bytes) => bytes && errores.push(bytes);
            const compilado = this.runClang(
                ['clang++', ...this.datos.opciones.compilar, '-fdiagnostics-color=never', '-c',
                 unidad, '-o', 'unidad.o'],
                arbolDe(fuentes), {stdout: guardar, stderr: guardar, decodeASCII: false})
                .then((hechos) => ({objeto: hechos['unidad.o'], errores}),
                      () => ({objeto: null, errores}));
            this.objetos.set(clave, compilado);
        }
        const {objeto, errores} = await this.objetos.get(clave);
        mensajes.push(...errores.map(texto));
        return objeto;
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

    // The program built from the learner's files: {modulo}, {mensajes} when
    // it does not build, or null when there is no such program.
    async construir(programa, cambiados) {
        const fuentes = {...this.datos.fuentes, ...cambiados};
        const unidades = this.unidadesDe(programa, fuentes);
        if (!unidades) {
            return null;
        }
        const mensajes = [];
        const objetos = await Promise.all(unidades.map((u) => this.objeto(u, fuentes, mensajes)));
        if (objetos.some((o) => !o)) {
            return {mensajes: mensajes.join('')};
        }
        const runtime = await Promise.all(this.datos.runtime.map((r) => this.precompilado(r)));
        const todos = [...objetos, ...runtime];
        for (const [otros, modulo] of this.modulos) {
            if (otros.length === todos.length && otros.every((o, k) => o === todos[k])) {
                return {modulo, mensajes: mensajes.join('')};
            }
        }
        const archivos = {};
        const nombres = todos.map((objeto, k) => {
            archivos[`o${k}.o`] = objeto;
            return `o${k}.o`;
        });
        const errores = [];
        const guardar = (bytes) => bytes && errores.push(bytes);
        let enlazado;
        try {
            enlazado = await this.runClang(
                ['clang++', ...this.datos.opciones.enlazar, ...nombres, '-o', 'programa.wasm'],
                archivos, {stdout: guardar, stderr: guardar, decodeASCII: false});
        } catch {
            return {mensajes: mensajes.join('') + errores.map(texto).join('')};
        }
        const modulo = await WebAssembly.compile(enlazado['programa.wasm']);
        this.modulos.set(todos, modulo);
        return {modulo, mensajes: mensajes.join('')};
    }

    // A run of a program on a text for its standard input, as the judge
    // wants it: {fin, salida, errores, estado, porQue}.
    async ejecutar(modulo, entrada) {
        const {WASI, File, OpenFile, ConsoleStdout} = this.wasi;
        const salida = [];
        const errores = [];
        const fds = [new OpenFile(new File(new TextEncoder().encode(entrada))),
                     new ConsoleStdout((b) => salida.push(b.slice())),
                     new ConsoleStdout((b) => errores.push(b.slice()))];
        const wasi = new WASI(['programa'], [], fds);
        const juntar = (trozos) => {
            const decodificador = new TextDecoder();
            return trozos.map((t) => decodificador.decode(t, {stream: true})).join('') +
                   decodificador.decode();
        };
        const resultado = {fin: 'NORMAL', estado: 0, porQue: ''};
        try {
            const instancia = await WebAssembly.instantiate(modulo,
                                                            {wasi_snapshot_preview1: wasi.wasiImport});
            resultado.estado = wasi.start(instancia);
        } catch (error) {
            // abort(), std::terminate() among its callers, is a trap in WASI:
            // natively it is the signal SIGABRT.
            resultado.fin = 'ANORMAL';
            resultado.porQue = /unreachable/.test(String(error?.message))
                ? 'la señal 6 (SIGABRT)' : `un fallo de WebAssembly (${error?.message ?? error})`;
        }
        return {...resultado, salida: juntar(salida), errores: juntar(errores)};
    }

    // One exercise, judged on the learner's files: null when done, else the
    // failing case and how it fails; {mensajes} when a program does not build.
    async juzgar(ejercicio, cambiados) {
        for (const caso of ejercicio.casos) {
            let resultado;
            if (caso.comprobacion) {
                resultado = {fin: 'ANORMAL', porQue: 'que la página aún no hace comprobaciones propias',
                             salida: '', errores: '', estado: 0};
            } else {
                const programa = await this.construir(caso.programa, cambiados);
                if (programa?.modulo === undefined && programa) {
                    return {caso, mensajes: programa.mensajes, programa: caso.programa};
                }
                resultado = programa ? await this.ejecutar(programa.modulo, caso.entrada)
                                     : {fin: 'SIN_PROGRAMA', salida: '', errores: '', estado: 0};
            }
            const enQue = diferencias(caso, resultado);
            if (enQue !== '') {
                return {caso, enQue, resultado};
            }
        }
        return null;
    }

    // The verdict on the exercise open, as the native judge words it: how
    // many are done, then this one's first failing case, or that it is done
    // and which is next.
    async veredicto(numero, cambiados) {
        const resultados = [];
        for (const ejercicio of this.ejercicios) {
            resultados.push(ejercicio.casos.length ? await this.juzgar(ejercicio, cambiados)
                                                   : {sinCasos: true});
        }
        const hechos = resultados.filter((r) => r === null).length;
        const indice = this.ejercicios.findIndex((e) => e.carpeta.startsWith(numero));
        const ejercicio = this.ejercicios[indice];
        const suyo = resultados[indice];
        let texto = progreso(hechos, this.ejercicios.length);
        let mensajes = '';
        if (suyo === null) {
            texto += hechos === this.ejercicios.length
                ? todosHechos() : hecho(ejercicio, this.ejercicios[indice + 1]);
        } else if (suyo.sinCasos) {
            texto += 'Este ejercicio aún no tiene casos que la página pueda juzgar.\n';
        } else if (suyo.mensajes !== undefined) {
            texto += `${suyo.programa} no compila. Esto dice el compilador:\n`;
            mensajes = suyo.mensajes;
        } else {
            texto += noHecho(ejercicio, suyo.caso, suyo.enQue);
        }
        return {texto, mensajes, hecho: suyo === null, hechos};
    }
}
