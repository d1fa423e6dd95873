#include "e2e/programas.hpp"

namespace pruebas {

std::vector<std::string> orden(Programa programa) {
    switch (programa) {
        case Programa::calculadoraRpn: return {RUTA_CALCULADORA_RPN};
        case Programa::divisionExcepciones: return {RUTA_DIVISION_EXCEPCIONES};
        case Programa::estaticos1: return {RUTA_ESTATICOS1};
        case Programa::estaticos2: return {RUTA_ESTATICOS2};
    }
    return {};
}

}  // namespace pruebas
