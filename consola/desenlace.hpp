#pragma once

#include <iosfwd>
#include <string_view>

#include "consola/texto.hpp"

namespace consola {

// How a program's run ended: what its main routine hands back to main().
struct Desenlace {
    int estado = 0;      // the exit status
    bool pausa = false;  // whether the window must wait for a key before it closes
};

// Said when the input cannot be read because the system fails, which is not
// the same as its end.
inline constexpr std::string_view errorDeLectura = "Error: no se pudo leer la entrada."_consola;

// Said when memory runs out, whether for the calculator's stack or for the
// digits of a number being read.
inline constexpr std::string_view errorDeMemoria = "Error: memoria agotada."_consola;

// Ends a run: flushes the output and checks that all of it was written, since
// text lost on a full disk or a closed descriptor is a failure too; then runs
// the pause where the run asks for it. Returns the exit status: 1 when the
// output or a message on errores was lost, whatever the run said.
int concluir(Desenlace desenlace, std::ostream& salida, std::ostream& errores, void (*pausa)());

// The same for the standard streams and the real pause.
int concluir(Desenlace desenlace);

}  // namespace consola
