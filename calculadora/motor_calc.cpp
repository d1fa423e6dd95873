#include "calculadora/motor_calc.hpp"

#include <stdexcept>

namespace calculadora {

namespace {

// Signed overflow is undefined behaviour. Unsigned arithmetic wraps modulo
// 2^32 instead, and converting back to a signed integer is exact in C++20.
using Modular = std::uint32_t;

constexpr Modular comoModular(std::int32_t n) { return static_cast<Modular>(n); }
constexpr std::int32_t comoEntero(Modular n) { return static_cast<std::int32_t>(n); }

// The divisor is not zero: operar() has refused that case already.
std::int32_t cociente(std::int32_t izquierdo, std::int32_t derecho) {
    if (derecho == -1) {
        return comoEntero(0U - comoModular(izquierdo));  // -(-2147483648) wraps too
    }
    return izquierdo / derecho;
}

std::int32_t calcular(Operacion operacion, std::int32_t izquierdo, std::int32_t derecho) {
    switch (operacion) {
        case SUMA: return comoEntero(comoModular(izquierdo) + comoModular(derecho));
        case RESTA: return comoEntero(comoModular(izquierdo) - comoModular(derecho));
        case PRODUCTO: return comoEntero(comoModular(izquierdo) * comoModular(derecho));
        case COCIENTE: return cociente(izquierdo, derecho);
    }
    // The switch has a case for every operation (-Wswitch makes sure), so
    // only a number cast to Operacion from outside its values gets here.
    throw std::invalid_argument{"not an Operacion"};
}

}  // namespace

const char* MotorCalc::Rechazo::what() const noexcept {
    switch (porQue) {
        case Motivo::FALTAN_OPERANDOS: return "the engine refused: fewer than two values";
        case Motivo::DIVISOR_CERO: return "the engine refused: a division by zero";
        case Motivo::PILA_VACIA: return "the engine refused: no value on top";
    }
    return "the engine refused";
}

void MotorCalc::apilar(std::int32_t operando) { pila.push(operando); }

void MotorCalc::operar(Operacion operacion) {
    if (pila.size() < 2) {
        throw Rechazo{Motivo::FALTAN_OPERANDOS, operacion};
    }
    const std::int32_t derecho = pila.top();
    if (operacion == COCIENTE && derecho == 0) {
        throw Rechazo{Motivo::DIVISOR_CERO, operacion};
    }
    pila.pop();
    // The result takes the left operand's place: nothing is pushed, so
    // nothing can run out of memory once the stack has begun to change.
    std::int32_t& izquierdo = pila.top();
    izquierdo = calcular(operacion, izquierdo, derecho);
}

std::int32_t MotorCalc::cima() const {
    if (pila.empty()) {
        throw Rechazo{Motivo::PILA_VACIA};
    }
    return pila.top();
}

}  // namespace calculadora
