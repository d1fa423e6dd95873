// The exercises' workshop: builds the learner's programs with the page's
// compiler and runs them on a case's input, the same code in the page's
// Worker and under node. What the site's build precompiled (datos.json) is
// used for every unit none of whose files the learner changed.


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
        this.ejercicios = JSON.parse(salida);
    }

    // The judge's input: the exercises, each its folder, statement and
    // cases, and after each what the caller adds; every field its length in
    // bytes, a colon and the bytes.
    peticion(primeros, tras = () => []) {
        const codificador = new TextEncoder();
        const trozos = [];
        const campo = (valor) => {
            const bytes = codificador.encode(String(valor));
            trozos.push(codificador.encode(bytes.length + ':'), bytes);
        };
        primeros.forEach(campo);
        campo(this.datos.ejercicios.length);
        this.datos.ejercicios.forEach((ejercicio, i) => {
            [ejercicio.carpeta, ejercicio.enunciadoMd, ejercicio.casos, ...tras(i)].forEach(campo);
        });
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
    // else compiled, once for each set of texts.
    async objeto(unidad, fuentes, mensajes) {
        const hecha = this.datos.unidades[unidad];
        const suyos = hecha ? [unidad, ...hecha.incluye] : Object.keys(fuentes).sort();
        if (this.sinCambios(unidad, fuentes)) {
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
        // None of its files changed: the site's own build of it.
        const delSitio = this.datos.enlazados[programa];
        if (delSitio && unidades.every((u) => this.sinCambios(u, fuentes))) {
            if (!this.modulos.has(delSitio)) {
                this.modulos.set(delSitio, this.traer(delSitio).then((b) => WebAssembly.compile(b)));
            }
            return {modulo: await this.modulos.get(delSitio), mensajes: ''};
        }
        const mensajes = [];
        const objetos = await Promise.all(unidades.map((u) => this.objeto(u, fuentes, mensajes)));
        if (objetos.some((o) => !o)) {
            return {mensajes: mensajes.join('')};
        }
        const runtime = await Promise.all(this.datos.runtime.map((r) => this.precompilado(r)));
        const todos = [...objetos, ...runtime];
        for (const [otros, modulo] of this.modulos) {
            if (Array.isArray(otros) && otros.length === todos.length && otros.every((o, k) => o === todos[k])) {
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
    async ejecutar(modulo, entrada, argumentos = ['programa']) {
        const {WASI, File, OpenFile, ConsoleStdout} = this.wasi;
        const salida = [];
        const errores = [];
        const bytes = typeof entrada === 'string' ? new TextEncoder().encode(entrada) : entrada;
        const fds = [new OpenFile(new File(bytes)),
                     new ConsoleStdout((b) => salida.push(b.slice())),
                     new ConsoleStdout((b) => errores.push(b.slice()))];
        const wasi = new WASI(argumentos, [], fds, {debug: false});  // its default logs every call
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
            if (/unreachable/.test(String(error?.message))) {
                Object.assign(resultado, {fin: 'ABORTADO', estado: 134, porQue: 'la señal 6, SIGABRT'});
            } else {
                resultado.fin = 'ANORMAL';
                resultado.porQue = `un fallo de WebAssembly (${error?.message ?? error})`;
            }
        }
        return {...resultado, salida: juntar(salida), errores: juntar(errores)};
    }

    // Every case of every exercise, run on the learner's files: the results
    // for the judge, or the compiler's messages when a program does not build.
    async ejecutarLosCasos(cambiados) {
        const resultados = [];
        for (const ejercicio of this.ejercicios) {
            const suyos = [];
            for (const caso of ejercicio.casos) {
                const nombre = caso.comprobacion ? `${ejercicio.carpeta}/${caso.comprobacion}`
                                                 : caso.programa;
                const programa = await this.construir(nombre, cambiados);
                if (programa && !programa.modulo) {
                    return {mensajes: programa.mensajes};
                }
                suyos.push(programa ? await this.ejecutar(programa.modulo, caso.entrada)
                                    : {fin: 'SIN_PROGRAMA', estado: 0, porQue: '', salida: '',
                                       errores: ''});
            }
            resultados.push(suyos);
        }
        return {resultados};
    }

    // The verdict on the exercise open, in the native judge's words: how
    // many are done, in order, and what the judge says of this one alone.
    async veredicto(numero, cambiados) {
        const {resultados, mensajes} = await this.ejecutarLosCasos(cambiados);
        if (!resultados) {
            return {texto: 'La construcción falla: abajo están los mensajes del compilador.\n',
                    mensajes, hecho: false};
        }
        const tras = (i) => [resultados[i].length, ...resultados[i].flatMap(
            (r) => [r.fin, r.estado, r.porQue, r.salida, r.errores])];
        const {salida, errores, estado} = await this.ejecutar(
            this.juez, this.peticion([numero], tras), ['juez', 'veredicto']);
        return {texto: salida + errores, mensajes: '', hecho: estado === 0};
    }
}
