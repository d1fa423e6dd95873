#include "consola/desenlace.hpp"

#include <iostream>

#include "consola/fallos.hpp"
#include "consola/pausa.hpp"

namespace consola {

int concluir(Desenlace desenlace, std::ostream& salida, std::ostream& errores, void (*pausa)()) {
    // Nobody can read output that was lost, so nobody is there to wait for.
    if (desenlace.pausa && hayQuienLea(salida)) {
        pausa();
    }
    // The pause writes too, and the terminal may have gone while it waited.
    if (!hayQuienLea(salida)) {
        errores << errorDeEscritura << '\n';
        errores.flush();
        return 1;
    }
    // A message lost on standard error is a failure too, though there is
    // nowhere left to say so but the status.
    return errores.flush() ? desenlace.estado : 1;
}

int concluir(Desenlace desenlace) { return concluir(desenlace, std::cout, std::cerr, pausar); }

}  // namespace consola
