#include "excepciones/division.hpp"

#include <string>
#include <string_view>

#include "consola/texto.hpp"

namespace excepciones {

using consola::operator""_consola;

namespace {

// What every DivisionPorCero says.
constexpr std::string_view mensaje = "  No puedo dividir por cero."_consola;

}  // namespace

DivisionPorCero::DivisionPorCero() : std::runtime_error{std::string{mensaje}} {}

double dividir(double x, double y) {
    if (y == 0.0) {  // true for -0.0 as well
        throw DivisionPorCero{};
    }
    return x / y;
}

}  // namespace excepciones
