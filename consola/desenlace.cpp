#include "consola/desenlace.hpp"

#include <iostream>

#include "consola/pausa.hpp"
#include "consola/texto.hpp"

namespace consola {

int concluir(Desenlace desenlace, std::ostream& salida, std::ostream& errores, void (*pausa)()) {
    if (!salida.flush()) {
        // Nobody can read the output, so nobody is there to wait for.
        errores << "Error: no se pudo escribir la salida.\n"_consola << std::flush;
        return 1;
    }
    if (desenlace.pausa) {
        pausa();
    }
    // A message lost on standard error is a failure too, though there is
    // nowhere left to say so but the status.
    return errores.flush() ? desenlace.estado : 1;
}

int concluir(Desenlace desenlace) { return concluir(desenlace, std::cout, std::cerr, pausar); }

}  // namespace consola
