// Ejercicio 08: la potencia, ^, un operador que mira su operando izquierdo.

#include <string>

#include "apoyo/casos.hpp"
#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using ejercicios::Caso;
using ejercicios::trasElBanner;

constexpr std::string_view queFalta =
    "la calculadora aún no sabe el operador ^. Es una Operacion más, con su carácter en "
    "operacionDe() (calculadora/operacion.hpp) y su cálculo en calcular() "
    "(calculadora/motor_calc.cpp); cero a un exponente negativo se rechaza en operar(), con un "
    "Motivo propio que explicar() dice (calculadora/programa.cpp).";

// Results wrap to 32 bits: 2 to the 31 becomes -2147483648, and 2 to the 32 leaves 0.
// ExponenteGrande would need over two thousand million products one at a time, but about 31 rounds
// by repeated squaring. With a negative exponent the result is the inverse truncated to an
// integer: 2 to the -1 gives 0, while 1 and -1 keep a magnitude of 1, so -1 to the -3 is -1. Zero
// has no inverse, hence its own error.
const Caso casos[] = {
    {"DosALaDiez", "2 10 ^ f", trasElBanner("1024\n\n"), "", 0},
    {"TresALaCero", "3 0 ^ f", trasElBanner("1\n\n"), "", 0},
    {"CeroALaCero", "0 0 ^ f", trasElBanner("1\n\n"), "", 0},
    {"DaLaVuelta", "2 31 ^ f", trasElBanner("-2147483648\n\n"), "", 0},
    {"DaLaVueltaEntera", "2 32 ^ f", trasElBanner("0\n\n"), "", 0},
    {"ExponenteGrande", "1 2147483647 ^ f", trasElBanner("1\n\n"), "", 0},
    {"ExponenteNegativo", "2 0 1 - ^ f", trasElBanner("0\n\n"), "", 0},
    {"UnoAUnNegativo", "1 0 5 - ^ f", trasElBanner("1\n\n"), "", 0},
    {"MenosUnoAUnNegativo", "0 1 - 0 3 - ^ f", trasElBanner("-1\n\n"), "", 0},
    {"CeroAUnNegativo", "0 0 1 - ^ f", trasElBanner(""),
     "Error: no puedo elevar cero a un exponente negativo.\n", 1},
    {"SinOperandos", "2 ^ f", trasElBanner(""), "Error: el operador ^ necesita dos operandos.\n",
     1},
};

class Potencia : public testing::TestWithParam<Caso> {};

TEST_P(Potencia, ElevaElIzquierdoAlDerecho) {
    ejercicios::comprobar(pruebas::Programa::CALCULADORA_RPN, GetParam(), queFalta);
}

INSTANTIATE_TEST_SUITE_P(Ejercicio, Potencia, testing::ValuesIn(casos), pruebas::porSuNombre);

}  // namespace
