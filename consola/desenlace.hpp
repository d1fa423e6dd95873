#pragma once

#include <iosfwd>

namespace consola {

// How a program's run ended: what its main routine hands back to main().
struct Desenlace {
    int estado = 0;      // the exit status
    bool pausa = false;  // whether the window must wait for a key before it closes
};

// Ends a run: checks that all of the output was written, since text lost on
// a full disk or a closed terminal is a failure too, and runs the pause where
// the run asks for it. Returns the exit status: 1 when the output, what the
// pause wrote, or a message on errores was lost, whatever the run said.
int concluir(Desenlace desenlace, std::ostream& salida, std::ostream& errores, void (*pausa)());

// The same for the standard streams and the real pause.
int concluir(Desenlace desenlace);

}  // namespace consola
