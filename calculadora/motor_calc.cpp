#include "calculadora/motor_calc.hpp"

#include <string>

#include "consola/texto.hpp"

namespace calculadora {

using consola::operator""_consola;

namespace {

// Signed overflow is undefined behaviour; unsigned arithmetic wraps modulo
// 2^32, and converting back is exact in C++20.
using Natural = std::uint32_t;

constexpr std::int32_t comoEntero(Natural n) { return static_cast<std::int32_t>(n); }
constexpr Natural comoNatural(std::int32_t n) { return static_cast<Natural>(n); }

// The divisor is not zero: operar() has refused that case already.
std::int32_t cociente(std::int32_t izquierdo, std::int32_t derecho) {
    if (derecho == -1) {
        return comoEntero(0U - comoNatural(izquierdo));  // -(-2147483648) wraps too
    }
    return izquierdo / derecho;
}

std::int32_t calcular(Operacion operacion, std::int32_t izquierdo, std::int32_t derecho) {
    switch (operacion) {
        case SUMA: return comoEntero(comoNatural(izquierdo) + comoNatural(derecho));
        case RESTA: return comoEntero(comoNatural(izquierdo) - comoNatural(derecho));
        case PRODUCTO: return comoEntero(comoNatural(izquierdo) * comoNatural(derecho));
        case COCIENTE: return cociente(izquierdo, derecho);
    }
    throw std::invalid_argument{"Operacion desconocida"};
}

// The message for an operator short of operands.
std::string faltanOperandos(Operacion operacion) {
    constexpr std::string_view antes = "Error: el operador "_consola;
    constexpr std::string_view despues = " necesita dos operandos."_consola;
    return std::string{antes} + simbolo(operacion) + std::string{despues};
}

}  // namespace

ErrorCalculo::ErrorCalculo(std::string_view mensaje) : std::runtime_error{std::string{mensaje}} {}

char simbolo(Operacion operacion) {
    switch (operacion) {
        case SUMA: return '+';
        case RESTA: return '-';
        case PRODUCTO: return '*';
        case COCIENTE: return '/';
    }
    throw std::invalid_argument{"Operacion desconocida"};
}

void MotorCalc::apilar(std::int32_t operando) { pila.push(operando); }

void MotorCalc::operar(Operacion operacion) {
    comprobarOperandos(operacion);
    const std::int32_t derecho = pila.top();
    pila.pop();
    // Overwriting the left operand allocates nothing, so nothing can fail
    // once the stack has begun to change.
    pila.top() = calcular(operacion, pila.top(), derecho);
}

void MotorCalc::comprobarOperandos(Operacion operacion) const {
    if (pila.size() < 2) {
        throw ErrorCalculo{faltanOperandos(operacion)};
    }
    if (operacion == COCIENTE && pila.top() == 0) {
        throw ErrorCalculo{"Error: no puedo dividir por cero."_consola};
    }
}

std::int32_t MotorCalc::cima() const {
    if (pila.empty()) {
        throw ErrorCalculo{"Error: no hay ningún valor que mostrar."_consola};
    }
    return pila.top();
}

}  // namespace calculadora
