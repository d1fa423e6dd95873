// The compiler's options, the same for the site's build and for the page:
// an object the page did not compile must be one it could have.
export const opciones = {
    // The runtime's pieces: optimised, exceptions as WebAssembly's own.
    runtime: ['-O2', '-DNDEBUG', '-fwasm-exceptions'],
    // The learner's units: as the exercises preset builds them, unoptimised,
    // with its warnings and UndefinedBehaviorSanitizer stopping the program
    // (ubsan.cpp says it as GCC's runtime does; vptr's check needs a runtime
    // with the types), UTF-8 texts, the project root as include path. Its
    // reports name a file by its folder and name, as the project writes
    // them: a header from a PCH would otherwise be /calculadora/..., not
    // ./calculadora/..., and its object not the whole compile's.
    compilar: ['-std=c++20', '-O0', '-fwasm-exceptions', '-DCONSOLA_UTF8', '-Wall', '-Wextra',
               '-fsanitize=undefined', '-fno-sanitize=vptr', '-fno-sanitize-recover=all',
               '-fsanitize-undefined-strip-path-components=-2', '-I.'],
    // A 1 MiB stack, for the 64 KiB input buffer; main() wrapped, so that an
    // exception that leaves it is said as natively.
    enlazar: ['-fwasm-exceptions', '-Wl,-z,stack-size=1048576', '-Wl,--wrap=__main_void'],
};
