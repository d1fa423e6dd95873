// How both of the exercises' Workers fetch the compiler: the verdicts' one,
// and the one that builds the preambles' PCHs, which finds it in the cache.
// The compiler's large files come gzipped (datos.comprimidos), whatever the
// host does, and are decompressed as they arrive, as the linked programs
// are; then, when the page is a secure context, the compiler's are kept in
// the Cache API, decompressed. The name of
// the cache is the compiler's version: an upgrade fetches them anew, and the
// caches of other versions go.
export async function prepararLaDescarga({version, comprimidos = []}) {
    const traer = self.fetch.bind(self);
    const aqui = new URL('.', import.meta.url);
    const descomprimir = async (peticion, opciones) => {
        const url = new URL(peticion instanceof Request ? peticion.url : peticion, aqui);
        const ruta = url.href.startsWith(aqui.href) ? url.href.slice(aqui.href.length) : null;
        if (!comprimidos.includes(ruta)) {
            return traer(peticion, opciones);
        }
        const respuesta = await traer(url.href + '.gz', opciones);
        if (!respuesta.ok) {
            return respuesta;
        }
        return new Response(respuesta.body.pipeThrough(new DecompressionStream('gzip')), {
            headers: {'Content-Type': ruta.endsWith('.wasm') ? 'application/wasm'
                                                             : 'application/octet-stream'},
        });
    };
    self.fetch = descomprimir;
    if (!('caches' in self)) {
        return;  // not a secure context: no cache, nothing else changes
    }
    const nombre = 'ejemplos-cpp-clang-' + version;
    for (const otra of await caches.keys()) {
        if (otra.startsWith('ejemplos-cpp-clang-') && otra !== nombre) {
            await caches.delete(otra);
        }
    }
    const cache = await caches.open(nombre);
    if ((await cache.keys()).length > 0) {
        postMessage({tipo: 'guardado'});  // what the page says instead of a download
    }
    self.fetch = async (peticion, opciones) => {
        const url = new URL(peticion instanceof Request ? peticion.url : peticion, aqui);
        if (!url.href.startsWith(aqui.href + 'clang/')) {
            return descomprimir(peticion, opciones);  // the site's own, which a new build changes
        }
        const guardada = await cache.match(peticion);
        if (guardada) {
            return guardada;
        }
        const respuesta = await descomprimir(peticion, opciones);
        if (respuesta.ok) {
            await cache.put(peticion, respuesta.clone());
        }
        return respuesta;
    };
}
