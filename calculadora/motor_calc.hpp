#pragma once

#include <cstdint>
#include <stack>
#include <stdexcept>

namespace calculadora {

// The operation codes that the main routine hands to the engine.
enum Operacion : std::uint8_t { SUMA = 0, RESTA = 1, PRODUCTO = 2, COCIENTE = 3 };

// The character that stands for each operation in an expression.
char simbolo(Operacion operacion);

// The engine refuses what it cannot do, and leaves its stack as it was.
// what() is the message for the user, in console text.
class ErrorCalculo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The calculation engine of the RPN calculator: an operand stack and the four
// integer operations on it. It knows nothing of characters or text.
//
// Arithmetic wraps around as 32-bit two's complement: 2147483647 + 1 gives
// -2147483648, and so does -2147483648 / -1.
class MotorCalc {
public:
    MotorCalc() = default;
    MotorCalc(const MotorCalc&) = delete;
    MotorCalc& operator=(const MotorCalc&) = delete;
    MotorCalc(MotorCalc&&) = delete;
    MotorCalc& operator=(MotorCalc&&) = delete;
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

    std::stack<std::int32_t> pila;
};

}  // namespace calculadora
