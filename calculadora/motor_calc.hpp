#pragma once

#include <cstdint>
#include <exception>
#include <stack>

#include "calculadora/operacion.hpp"

namespace calculadora {

// The calculation engine of the RPN calculator: an operand stack and the four
// integer operations on it. It knows nothing of characters or text.
//
// Arithmetic wraps around as 32-bit two's complement: 2147483647 + 1 gives
// -2147483648, and so does -2147483648 / -1.
class MotorCalc {
public:
    MotorCalc() = default;
    // Virtual, as the exercise asks: the main routine creates the engine on
    // the heap and destroys it through a pointer, the life of a polymorphic
    // object that this program shows.
    virtual ~MotorCalc() = default;

    void apilar(std::int32_t operando);

    // Replaces the two values on top (the right operand on top, the left one
    // beneath it) with their result. Refuses with fewer than two values, and
    // a division by zero.
    void operar(Operacion operacion);

    // The value on top, left there. Refuses when there is none.
    [[nodiscard]] std::int32_t cima() const;

    // Why the engine refuses a call.
    enum class Motivo : std::uint8_t {
        FALTAN_OPERANDOS,  // operar() with fewer than two values
        DIVISOR_CERO,      // COCIENTE with 0 on top
        PILA_VACIA,        // cima() with no value at all
    };

    // What the engine throws when it refuses a call, before it touches the
    // stack: a refused call leaves the stack as it was. The calculator's
    // routine words the message for the user.
    class Rechazo : public std::exception {
    public:
        explicit Rechazo(Motivo motivo) : porQue{motivo} {}
        Rechazo(Motivo motivo, Operacion operacion) : porQue{motivo}, cual{operacion} {}
        [[nodiscard]] Motivo motivo() const { return porQue; }
        // The operation refused, when operar() refused it.
        [[nodiscard]] Operacion operacion() const { return cual; }
        // The reason, for whoever did not expect the refusal: a test, say.
        [[nodiscard]] const char* what() const noexcept override;

    private:
        Motivo porQue;
        Operacion cual = SUMA;
    };

private:
    std::stack<std::int32_t> pila;
};

}  // namespace calculadora
