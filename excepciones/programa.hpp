#pragma once

#include <iosfwd>

#include "consola/principal.hpp"

namespace excepciones {

// The division program's run: reads pairs of numbers from entrada and writes
// their quotient to salida with two decimals, asking after each pair whether
// to go on. A zero divisor is reported on errores, through DivisionPorCero.
// Ends with status 0 at the answer n or N, or when no pair can be read; with
// status 1, said on errores, at a number too large for a double. It never
// pauses.
consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores);

}  // namespace excepciones
