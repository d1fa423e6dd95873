#pragma once

#include <cstdint>
#include <istream>
#include <stdexcept>

#include "calculadora/motor_calc.hpp"

namespace calculadora {

// One item of an RPN expression.
struct Ficha {
    enum class Tipo { operando, operador, fin, finDeEntrada };

    Tipo tipo = Tipo::finDeEntrada;
    std::int32_t operando = 0;   // when tipo is operando
    Operacion operacion = SUMA;  // when tipo is operador
};

// An operand above 2147483647; what() is the message for the user.
class OperandoDemasiadoGrande : public std::runtime_error {
public:
    OperandoDemasiadoGrande();
};

// The input could not be read: the system failed, it did not end.
class EntradaIlegible : public std::runtime_error {
public:
    EntradaIlegible();
};

// Splits the characters of an input stream into the items of an expression:
// runs of decimal digits are operands, + - * / are operators, f or F ends the
// expression. Every other character is ignored, white space included, so
// "12,5+f" reads as 12 5 + f. A sign never belongs to an operand.
//
// It reads through the stream's buffer, a character at a time, and takes
// only what it needs: after f the rest of the input stays unread.
class FlujoFichas {
public:
    explicit FlujoFichas(std::istream& entrada);

    // The next item; finDeEntrada once the input has ended.
    // Throws OperandoDemasiadoGrande, or EntradaIlegible when reading fails.
    Ficha siguiente();

private:
    Ficha leerFicha();
    std::int32_t leerOperando(std::int32_t primeraCifra);

    std::istream& entrada_;
    std::streambuf* bufer_ = nullptr;  // none when the stream could not be read at all
};

}  // namespace calculadora
