#pragma once

#include <cstdint>
#include <istream>

#include "calculadora/lector_rapido.hpp"
#include "calculadora/motor_calc.hpp"

namespace calculadora {

// One item of an RPN expression.
struct Ficha {
    enum class Tipo { OPERANDO, OPERADOR, FIN, FIN_DE_ENTRADA };

    Tipo tipo = Tipo::FIN_DE_ENTRADA;
    std::int32_t operando = 0;   // when tipo is OPERANDO
    Operacion operacion = SUMA;  // when tipo is OPERADOR
};

// Splits the characters of an input stream into the items of an expression:
// runs of decimal digits are operands, + - * / are operators, f or F ends the
// expression. Every other character is ignored, white space included, so
// "12,5+f" reads as 12 5 + f. A sign never belongs to an operand.
//
// It takes only what it needs: after f the rest of the input stays unread.
class FlujoFichas {
public:
    explicit FlujoFichas(std::istream& entrada);

    // The next item; FIN_DE_ENTRADA once the input has ended. Throws
    // ErrorCalculo for an operand above 2147483647, and
    // std::ios_base::failure when reading fails.
    Ficha siguiente();

private:
    LectorRapido caracteres;
};

}  // namespace calculadora
