#pragma once

#include <iosfwd>

#include "consola/desenlace.hpp"

namespace calculadora {

// The RPN calculator's run: writes the banner, reads an expression such as
// "12 5 + f" from entrada and writes its value to salida.
//
// At the end of input before f it ends quietly, with status 0 and no pause.
// What cannot be computed (an operator short of operands, f with nothing to
// show, a division by zero, an operand too large, exhausted memory, input
// that cannot be read) is said on errores and ends with status 1.
consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores);

}  // namespace calculadora
