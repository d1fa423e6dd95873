// Ejercicio 07: operandos negativos, escritos como los escribe dc: _5.

#include <string>

#include "apoyo/casos.hpp"
#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using ejercicios::Caso;
using ejercicios::trasElBanner;

constexpr std::string_view queFalta =
    "la calculadora aún no lee operandos negativos. Un _ seguido de cifras es un operando "
    "negativo: se lee en FlujoFichas::siguiente() y leerOperando() "
    "(calculadora/flujo_fichas.cpp); uno que no cabe en 32 bits lanza una excepción propia, "
    "OperandoDemasiadoPequeno junto a OperandoDemasiadoGrande (calculadora/flujo_fichas.hpp), "
    "que ejecutar() dice con su mensaje (calculadora/programa.cpp).";

// In 12_5+f the _ ends the operand 12 and starts -5, so the sum is 7 with no space needed. ElMenor
// is the edge to watch: 2147483648 does not fit in a positive 32-bit integer, so reading the
// digits as one and negating afterwards would reject a valid operand. A _ without digits pushes
// nothing, which leaves 5 as the only value, and - on its own is still the subtraction.
const Caso casos[] = {
    {"MenosCincoMasTres", "_5 3 + f", trasElBanner("-2\n\n"), "", 0},
    {"DosNegativos", "_5 _3 * f", trasElBanner("15\n\n"), "", 0},
    {"PegadoAOtroOperando", "12_5+f", trasElBanner("7\n\n"), "", 0},
    {"ElMenor", "_2147483648 f", trasElBanner("-2147483648\n\n"), "", 0},
    {"UnoMenosQueElMenor", "_2147483649 f", trasElBanner(""),
     "Error: el número es demasiado pequeño (mínimo -2147483648).\n", 1},
    {"ElMayorComoAntes", "2147483648 f", trasElBanner(""),
     "Error: el número es demasiado grande (máximo 2147483647).\n", 1},
    {"SinCifrasNoCuenta", "_ 5 f", trasElBanner("5\n\n"), "", 0},
    {"LaRestaSigueSiendoResta", "5 3 - f", trasElBanner("2\n\n"), "", 0},
};

class Negativos : public testing::TestWithParam<Caso> {};

TEST_P(Negativos, ComoEnDc) {
    ejercicios::comprobar(pruebas::Programa::CALCULADORA_RPN, GetParam(), queFalta);
}

INSTANTIATE_TEST_SUITE_P(Ejercicio, Negativos, testing::ValuesIn(casos), pruebas::porSuNombre);

}  // namespace
