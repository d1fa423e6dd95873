#include "excepciones/division.hpp"

#include <string>

#include "consola/texto.hpp"

namespace excepciones {

using consola::literales::operator""_consola;

DivisionPorCero::DivisionPorCero()
    : std::runtime_error{std::string{"  No puedo dividir por cero."_consola}} {}

double dividir(double x, double y) {
    if (y == 0.0) {  // true for -0.0 as well
        throw DivisionPorCero{};
    }
    return x / y;
}

}  // namespace excepciones
