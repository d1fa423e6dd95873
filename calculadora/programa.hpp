#pragma once

#include <iosfwd>

#include "consola/principal.hpp"

namespace calculadora {

// The RPN calculator's run: writes the banner, reads an expression such as
// "12 5 + f" from entrada and writes its value to salida, then pauses.
//
// At the end of the input before f it ends quietly, with status 0 and no
// pause. What cannot be computed (an operator short of operands, f with
// nothing to show, a division by zero, an operand too large) is said on
// errores, with status 1 and the pause.
consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores);

}  // namespace calculadora
