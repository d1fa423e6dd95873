#include "excepciones/division.hpp"

namespace excepciones {

DivisionPorCero::DivisionPorCero() : std::runtime_error{"  No puedo dividir por cero."} {}

double dividir(double x, double y) {
    if (y == 0.0) {  // también es cierto con -0.0
        throw DivisionPorCero{};
    }
    return x / y;
}

}  // namespace excepciones
