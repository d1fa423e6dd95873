#pragma once

// The four built programs, as the end-to-end tests run them.

#include <string>
#include <string_view>
#include <vector>

#include "apoyo/proceso.hpp"

namespace pruebas {

enum class Programa { calculadoraRpn, divisionExcepciones, estaticos1, estaticos2 };

// The command line that starts the program.
std::vector<std::string> orden(Programa programa);

inline Resultado ejecutar(Programa programa, std::string_view entrada, const Opciones& opciones = {}) {
    return ejecutar(orden(programa), entrada, opciones);
}

}  // namespace pruebas
