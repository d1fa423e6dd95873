#pragma once

#include <cstdint>
#include <exception>
#include <istream>

#include "calculadora/operacion.hpp"

namespace calculadora {

// One item of an RPN expression.
struct Ficha {
    enum class Tipo {
        OPERANDO,
        OPERADOR,
        RESULTADO,       // an f or F: show the value on top
        FIN_DE_ENTRADA,  // the input ended before that
    };

    Tipo tipo = Tipo::FIN_DE_ENTRADA;
    std::int32_t operando = 0;   // when tipo is OPERANDO
    Operacion operacion = SUMA;  // when tipo is OPERADOR
};

// Thrown for an operand above 2147483647, the largest a 32-bit integer holds.
class OperandoDemasiadoGrande : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override;
};

// Splits the characters of an input stream into the items of an expression:
// runs of decimal digits are operands, + - * / are operators, f or F asks
// for the result. Every other character is ignored, white space included, so
// "12,5+f" reads as 12 5 + f. A sign never belongs to an operand.
//
// It takes from the stream only what it needs: after an item, the rest of
// the input stays unread. It takes the characters from the stream's buffer,
// with sbumpc() and sgetc(), as the stream's get() and peek() do inside;
// those would check the stream's state at every character, which was
// measured to make the calculator four times as slow.
class FlujoFichas {
public:
    explicit FlujoFichas(std::istream& flujo);

    // The next item: FIN_DE_ENTRADA once the input has ended or cannot be
    // read. Throws OperandoDemasiadoGrande.
    Ficha siguiente();

private:
    std::int32_t leerOperando(int primeraCifra);

    std::istream& entrada;
    std::streambuf* caracteres;  // none once the input has ended
};

}  // namespace calculadora
