// Run as a program under node (node calculadora_rpn.js), the module starts
// main() at once, as an asynchronous call so that its exit status is kept,
// and ends with that status; abort() (std::terminate's end) ends it at once
// with SIGABRT's, 134, as a shell gives it. A page's Worker loads the same
// file and starts main() itself (trabajador.js).
if (typeof process === 'object' && typeof require === 'function' && require.main === module) {
    module.exports({onAbort: () => process.exit(134)})
        .then(function (programa) {
            return programa.ccall('main', 'number', ['number', 'number'], [0, 0], {async: true});
        })
        .then(function (estado) {
            process.exitCode = estado;
        });
}
