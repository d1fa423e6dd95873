#pragma once

#include <iosfwd>

#include "consola/principal.hpp"

namespace excepciones {

// Una ejecución del programa de la división: lee pares de números de entrada
// y escribe su cociente en salida con dos decimales, y tras cada par pregunta
// si seguir. Un divisor cero lo comunica DivisionPorCero, cuyo mensaje va a
// errores. Termina con estado 0 ante la respuesta n o N, o cuando no puede
// leer un par. De un número demasiado grande para un double informa por
// errores, y termina con estado 1. Nunca hace pausa.
consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores);

}  // namespace excepciones
