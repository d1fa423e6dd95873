#pragma once

#include <stdexcept>

namespace excepciones {

// La lanza dividir() en lugar de dividir por cero. what() es el mensaje para
// el usuario: "  No puedo dividir por cero."
class DivisionPorCero : public std::runtime_error {
public:
    DivisionPorCero();
};

// x / y como división IEEE 754; lanza DivisionPorCero si y es +0 o -0. Con
// cualquier otro divisor divide, así que un NaN da NaN y un desbordamiento,
// infinito.
double dividir(double x, double y);

}  // namespace excepciones
