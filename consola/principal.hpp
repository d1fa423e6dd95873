#pragma once

#include <iosfwd>

#include "consola/desenlace.hpp"

namespace consola {

// A program's main routine over its three streams.
using Rutina = Desenlace (*)(std::istream& entrada, std::ostream& salida, std::ostream& errores);

// What every program's main() does: runs the routine over the standard streams
// and ends the run with concluir(); returns the exit status.
//
// The standard streams get buffers of their own instead of going through
// C's stdio: the calculator then reads a block at a time, and a read that
// fails shows as a failure instead of passing for the end of the input.
// Those buffers take memory, and running out of it is said like anywhere
// else: "Error: memoria agotada.", status 1.
int principal(Rutina rutina);

}  // namespace consola
