#pragma once

#include <stdexcept>

namespace excepciones {

// Thrown by dividir() instead of dividing by zero. what() is the message for
// the user, in console text: "  No puedo dividir por cero."
class DivisionPorCero : public std::runtime_error {
public:
    DivisionPorCero();
};

// x / y as an IEEE 754 division; throws DivisionPorCero when y is +0 or -0.
// Any other divisor is divided by, so a NaN gives NaN and an overflow an
// infinity.
double dividir(double x, double y);

}  // namespace excepciones
