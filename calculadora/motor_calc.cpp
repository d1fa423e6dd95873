#include "calculadora/motor_calc.hpp"

#include <stdexcept>

namespace calculadora {

namespace {

// Desbordar un entero con signo es comportamiento indefinido. La aritmética
// sin signo, en cambio, es modular (módulo 2^32), y en C++20 la conversión de
// vuelta a un entero con signo está definida: da el entero con signo que
// coincide con el valor sin signo módulo 2^32.
using Modular = std::uint32_t;

constexpr Modular comoModular(std::int32_t n) { return static_cast<Modular>(n); }
constexpr std::int32_t comoEntero(Modular n) { return static_cast<std::int32_t>(n); }

// El divisor no es cero: operar() ya ha rechazado ese caso.
std::int32_t cociente(std::int32_t izquierdo, std::int32_t derecho) {
    if (derecho == -1) {
        return comoEntero(0U - comoModular(izquierdo));  // -(-2147483648) da -2147483648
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
    // El switch tiene un case por operación (-Wswitch lo asegura), así que aquí
    // solo llega un número convertido a Operacion que no es ninguno de sus
    // enumeradores.
    throw std::invalid_argument{"un valor que no es ninguna Operacion"};
}

}  // namespace

const char* MotorCalc::Rechazo::what() const noexcept {
    switch (porQue) {
        case Motivo::FALTAN_OPERANDOS:
            return "el motor rechaza la llamada: hay menos de dos operandos";
        case Motivo::DIVISOR_CERO: return "el motor rechaza la llamada: es una división por cero";
        case Motivo::PILA_VACIA:
            return "el motor rechaza la llamada: no hay ningún valor en la cima";
    }
    return "el motor rechaza la llamada";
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
    // El resultado ocupa el sitio del operando izquierdo: no se apila nada,
    // así que, una vez que la pila empieza a cambiar, ya no puede faltar
    // memoria.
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
