#pragma once

#include <cstdint>
#include <exception>
#include <stack>

#include "calculadora/operacion.hpp"

namespace calculadora {

// El motor de cálculo de la calculadora RPN: una pila de operandos y las
// cuatro operaciones enteras sobre ella. Los caracteres y los textos quedan
// fuera de él.
//
// La aritmética es modular, en complemento a dos de 32 bits: al desbordarse,
// vuelve por el otro extremo. 2147483647 + 1 da -2147483648, y también
// -2147483648 / -1.
class MotorCalc {
public:
    MotorCalc() = default;
    // Virtual, para que un objeto de una clase derivada de MotorCalc se
    // destruya entero mediante un puntero a MotorCalc, como el std::unique_ptr
    // con el que la rutina de la calculadora guarda el motor.
    virtual ~MotorCalc() = default;

    void apilar(std::int32_t operando);

    // Sustituye el valor de la cima y el de debajo (el operando derecho y el
    // izquierdo) por su resultado. Rechaza la operación si hay
    // menos de dos operandos, y la división por cero.
    void operar(Operacion operacion);

    // El valor de la cima, que se queda en la pila. Rechaza la llamada si la
    // pila está vacía.
    [[nodiscard]] std::int32_t cima() const;

    // Por qué rechaza el motor una llamada.
    enum class Motivo : std::uint8_t {
        FALTAN_OPERANDOS,  // operar() con menos de dos operandos
        DIVISOR_CERO,      // COCIENTE con un 0 en la cima
        PILA_VACIA,        // cima() sin ningún valor en la pila
    };

    // Lo que lanza el motor al rechazar una llamada, antes de tocar la pila:
    // una llamada rechazada deja la pila como estaba. La rutina de la
    // calculadora redacta el mensaje para el usuario.
    class Rechazo : public std::exception {
    public:
        explicit Rechazo(Motivo motivo) : porQue{motivo} {}
        Rechazo(Motivo motivo, Operacion operacion) : porQue{motivo}, cual{operacion} {}
        [[nodiscard]] Motivo motivo() const { return porQue; }
        // La operación rechazada, si la rechazó operar().
        [[nodiscard]] Operacion operacion() const { return cual; }
        // El motivo, para quien no esperaba el rechazo: una prueba, por ejemplo.
        [[nodiscard]] const char* what() const noexcept override;

    private:
        Motivo porQue;
        Operacion cual = SUMA;
    };

private:
    std::stack<std::int32_t> pila;
};

}  // namespace calculadora
