// Run as a program under node (node calculadora_rpn.js), the module starts
// main() at once, as an asynchronous call so that its exit status is kept,
// and ends with that status. A page loads the same file and starts main()
// itself (pagina.js).
if (typeof process === 'object' && typeof require === 'function' && require.main === module) {
    module.exports()
        .then(function (programa) {
            return programa.ccall('main', 'number', ['number', 'number'], [0, 0], {async: true});
        })
        .then(function (estado) {
            process.exitCode = estado;
        });
}
