// The programs' standard streams in WebAssembly, as an Emscripten library:
// the page's, when the page hands the program a `consola` (pagina.js), and
// otherwise node's own descriptors, so that the end-to-end tests run the
// programs under node as they run the native ones.
//
// In the page a read waits for the person to send a line: Asyncify unwinds
// the program, and rewinds it when the line comes. A rewind calls the read
// again, which must go back through handleSleep to get the line.

mergeInto(LibraryManager.library, {
    $esperarUnPoco: function () {
        // node has no poll for a descriptor left non-blocking: sleep 10 ms.
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
    },

    ejemplos_leer__deps: ['$esperarUnPoco'],
    ejemplos_leer__sig: 'iiii',
    ejemplos_leer: function (descriptor, destino, cabe) {
        if (Module['consola']) {
            return Asyncify.handleSleep(function (despertar) {
                Module['consola'].leer(descriptor, cabe).then(function (bytes) {
                    HEAPU8.set(bytes, destino);
                    despertar(bytes.length);
                });
            });
        }
        for (;;) {
            try {
                return require('fs').readSync(descriptor, HEAPU8, destino, cabe, null);
            } catch (error) {
                if (error.code === 'EOF') {
                    return 0;
                }
                if (error.code !== 'EAGAIN') {
                    return -1;
                }
                esperarUnPoco();
            }
        }
    },

    ejemplos_escribir__deps: ['$esperarUnPoco'],
    ejemplos_escribir__sig: 'iiii',
    ejemplos_escribir: function (descriptor, datos, cuantos) {
        if (Module['consola']) {
            Module['consola'].escribir(descriptor, HEAPU8.slice(datos, datos + cuantos));
            return cuantos;
        }
        for (;;) {
            try {
                return require('fs').writeSync(descriptor, HEAPU8, datos, cuantos);
            } catch (error) {
                if (error.code !== 'EAGAIN') {
                    return -1;
                }
                esperarUnPoco();
            }
        }
    },
});
