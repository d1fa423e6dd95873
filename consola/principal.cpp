#include "consola/principal.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>

#include "consola/fallos.hpp"

namespace consola {

namespace {

// Memory can run out before there is room even to throw std::bad_alloc, so
// while the streams are being set up it is said and the run ends here,
// through C's standard error, which needs no memory of its own.
[[noreturn]] void sinMemoriaParaLosFlujos() {
    std::fwrite(errorDeMemoria.data(), 1, errorDeMemoria.size(), stderr);
    std::fputc('\n', stderr);
    std::_Exit(1);
}

}  // namespace

int principal(Rutina rutina) {
    const std::new_handler previo = std::set_new_handler(sinMemoriaParaLosFlujos);
    std::ios::sync_with_stdio(false);
    std::set_new_handler(previo);
    return concluir(rutina(std::cin, std::cout, std::cerr));
}

}  // namespace consola
