#pragma once

#include <iosfwd>

#include "consola/principal.hpp"

namespace calculadora {

// Una ejecución de la calculadora RPN: escribe la presentación, lee de
// entrada una expresión como "12 5 + f", escribe su valor en salida y hace la
// pausa.
//
// Si la entrada se acaba antes de la f, termina sin escribir nada más, con
// estado 0 y sin pausa. Si algo no se puede calcular, informa de ello por
// errores y termina con estado 1 y la pausa. Son cuatro casos: un operador al
// que le faltan operandos, una f sin nada que mostrar, una división por cero
// y un operando demasiado grande.
consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores);

}  // namespace calculadora
