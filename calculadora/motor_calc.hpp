#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "calculadora/pila_de_operandos.hpp"

namespace calculadora {

// The operation codes that the main routine hands to the engine.
enum Operacion : std::uint8_t { SUMA = 0, RESTA = 1, PRODUCTO = 2, COCIENTE = 3 };

// The character that stands for each operation in an expression.
char simbolo(Operacion operacion);

// What the calculator cannot compute; what() is the message for the user, in
// console text. The engine throws it before it touches its stack, so a
// refused call leaves the stack as it was.
class ErrorCalculo : public std::runtime_error {
public:
    explicit ErrorCalculo(std::string_view mensaje);
};

// The calculation engine of the RPN calculator: an operand stack and the four
// integer operations on it. It knows nothing of characters or text.
//
// Arithmetic wraps around as 32-bit two's complement: 2147483647 + 1 gives
// -2147483648, and so does -2147483648 / -1.
class MotorCalc {
public:
    MotorCalc() = default;
    // A class with virtual functions is handled through pointers: a copy or a
    // move of one through a pointer would slice it, so there are none.
    MotorCalc(const MotorCalc&) = delete;
    MotorCalc& operator=(const MotorCalc&) = delete;
    MotorCalc(MotorCalc&&) = delete;
    MotorCalc& operator=(MotorCalc&&) = delete;
    // Virtual although nothing derives from it: the engine is a polymorphic
    // class, created on the heap and destroyed through a pointer, which is the
    // technique this program shows.
    virtual ~MotorCalc() = default;

    void apilar(std::int32_t operando);

    // Replaces the two values on top (the right operand on top, the left one
    // beneath it) with their result. Throws ErrorCalculo with fewer than two
    // values, or on division by zero.
    void operar(Operacion operacion);

    // The value on top. Throws ErrorCalculo when there is none.
    [[nodiscard]] std::int32_t cima() const;

private:
    // Throws what operar() must refuse, before the stack is touched.
    void comprobarOperandos(Operacion operacion) const;

    PilaDeOperandos pila;
};

}  // namespace calculadora
