// The programs' standard streams in WebAssembly, as an Emscripten library
// that stands in for the system's read and write (WASI's fd_read and
// fd_write), so that consola/flujos.cpp reads and writes as on any POSIX
// system: the page's streams, when the page hands the program a `consola`
// (pagina.js), and otherwise node's own descriptors, so that the end-to-end
// tests run the programs under node as they run the native ones.
//
// In the page a read waits for the person to send a line: Asyncify unwinds
// the program, and rewinds it when the line comes. A rewind calls the read
// again, which must go back through handleSleep to get the line.

mergeInto(LibraryManager.library, {
    $esperarUnPoco: function () {
        // node has no poll for a descriptor left non-blocking: sleep 10 ms.
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 10);
    },

    // Reads or writes through fn(descriptor, at, size), which gives the bytes
    // moved, a vector of (address, size) at a time; the total goes to pnum.
    // A failure is EIO, as a system reports one; a descriptor left
    // non-blocking is waited on.
    $porPartes__deps: ['$esperarUnPoco'],
    $porPartes: function (descriptor, iov, iovcnt, pnum, fn) {
        var total = 0;
        for (var i = 0; i < iovcnt; i++) {
            var donde = HEAP32[(iov + 8 * i) >> 2];
            var cuantos = HEAP32[(iov + 8 * i + 4) >> 2];
            for (;;) {
                try {
                    total += fn(descriptor, donde, cuantos);
                    break;
                } catch (error) {
                    if (error.code === 'EOF') {
                        break;
                    }
                    if (error.code !== 'EAGAIN') {
                        return {{{ cDefine('EIO') }}};
                    }
                    esperarUnPoco();
                }
            }
        }
        HEAP32[pnum >> 2] = total;
        return 0;
    },

    fd_read__deps: ['$porPartes'],
    fd_read__sig: 'iiiii',
    fd_read: function (descriptor, iov, iovcnt, pnum) {
        if (Module['consola']) {
            return Asyncify.handleSleep(function (despertar) {
                var cabe = HEAP32[(iov + 4) >> 2];
                Module['consola'].leer(descriptor, cabe).then(function (bytes) {
                    HEAPU8.set(bytes, HEAP32[iov >> 2]);
                    HEAP32[pnum >> 2] = bytes.length;
                    despertar(0);
                });
            });
        }
        return porPartes(descriptor, iov, iovcnt, pnum, function (fd, donde, cuantos) {
            return require('fs').readSync(fd, HEAPU8, donde, cuantos, null);
        });
    },

    fd_write__deps: ['$porPartes'],
    fd_write__sig: 'iiiii',
    fd_write: function (descriptor, iov, iovcnt, pnum) {
        if (Module['consola']) {
            return porPartes(descriptor, iov, iovcnt, pnum, function (fd, donde, cuantos) {
                Module['consola'].escribir(fd, HEAPU8.slice(donde, donde + cuantos));
                return cuantos;
            });
        }
        return porPartes(descriptor, iov, iovcnt, pnum, function (fd, donde, cuantos) {
            return require('fs').writeSync(fd, HEAPU8, donde, cuantos);
        });
    },
});
