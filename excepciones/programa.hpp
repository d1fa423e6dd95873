#pragma once

#include <iosfwd>
#include <string_view>

#include "consola/desenlace.hpp"
#include "consola/texto.hpp"

namespace excepciones {

using consola::literales::operator""_consola;

// The request for each pair of numbers.
inline constexpr std::string_view peticion =
    "\nEntre dos números separados\npor un espacio en blanco: "_consola;

// The division program's run: reads pairs of numbers from entrada and writes
// their quotient to salida with two decimals, asking after each pair whether
// to go on. A zero divisor is reported on errores, through DivisionPorCero.
// Ends with status 0 at the answer n or N, or when no pair can be read; with
// status 1, said on errores, when the input fails rather than ends.
consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores);

}  // namespace excepciones
