#include "excepciones/division.hpp"

#include <string>
#include <string_view>

#include "consola/texto.hpp"

namespace excepciones {

using consola::operator""_consola;

namespace {

// Lo que dice toda DivisionPorCero.
constexpr std::string_view mensaje = "  No puedo dividir por cero."_consola;

}  // namespace

DivisionPorCero::DivisionPorCero() : std::runtime_error{std::string{mensaje}} {}

double dividir(double x, double y) {
    if (y == 0.0) {  // también es cierto con -0.0
        throw DivisionPorCero{};
    }
    return x / y;
}

}  // namespace excepciones
