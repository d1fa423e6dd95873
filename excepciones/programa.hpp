#pragma once

#include <iosfwd>

#include "consola/desenlace.hpp"

namespace excepciones {

// The division program's run: reads pairs of numbers from entrada and writes
// their quotient to salida with two decimals, asking after each pair whether
// to go on. A zero divisor is reported on errores, through DivisionPorCero.
// Ends with status 0 at the answer n or N, or when no pair can be read; with
// status 1, said on errores, when a number is too large for a double or the
// system fails (the input cannot be read, memory runs out, the output is lost).
consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores);

}  // namespace excepciones
