#include "consola/desenlace.hpp"

#include <iostream>

#include "consola/pausa.hpp"
#include "consola/texto.hpp"

namespace consola {

int concluir(Desenlace desenlace, std::ostream& salida, std::ostream& errores, void (*pausa)()) {
    if (!salida.flush()) {
        // Nobody can read the output, so nobody is there to wait for.
        errores << "Error: no se pudo escribir la salida.\n"_consola;
        return 1;
    }
    if (desenlace.pausa) {
        pausa();
    }
    return desenlace.estado;
}

int concluir(Desenlace desenlace) { return concluir(desenlace, std::cout, std::cerr, pausar); }

}  // namespace consola
