#pragma once

// Los ejercicios de un mismo programa se hacen uno sobre otro: el 05 sobre
// el 04, y este sobre el 01. Se sabe por las carpetas que cambian sus
// soluciones.

#include <string>
#include <string_view>
#include <vector>

#include "ejercicios/juez/veredicto.hpp"

namespace juez {

// Las carpetas de primer nivel que cambia un parche ("estaticos"), en orden
// y sin repetir; un archivo de la raíz, como CMakeLists.txt, no cuenta.
std::vector<std::string> programasDe(std::string_view parche);

// Lo que se dice de un ejercicio que no está hecho cuando uno anterior del
// mismo programa tampoco lo está: que falta ese, y qué le falta a ese.
std::string faltaElAnterior(const Ejercicio& ejercicio, const Ejercicio& anterior,
                            const Fallo& fallo);

}  // namespace juez
