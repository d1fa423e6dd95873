// Ejercicio 09: r, que intercambia los dos valores de arriba, como en dc.

#include <string>

#include "apoyo/casos.hpp"
#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using ejercicios::Caso;
using ejercicios::trasElBanner;

constexpr std::string_view queFalta =
    "la calculadora aún no sabe el operador r. Es una Operacion más, con su carácter en "
    "operacionDe() (calculadora/operacion.hpp), pero su resultado no es un valor: operar() "
    "(calculadora/motor_calc.cpp) cambia de sitio los dos de arriba en vez de pedírselo a "
    "calcular().";

// In the first case the swap leaves 2 1, so the subtraction gives 1 and not -1. In
// SoloLosDosDeArriba the stack 1 2 3 becomes 1 3 2, then 3 - 2 is 1 and 1 + 1 is 2; without the
// swap it would end in 0. With a single value the operator must be rejected like the arithmetic
// ones.
const Caso casos[] = {
    {"RestaAlReves", "1 2 r - f", trasElBanner("1\n\n"), "", 0},
    {"LaCimaEsElDeAbajo", "1 2 r f", trasElBanner("1\n\n"), "", 0},
    {"DosVecesEsNada", "7 3 r r - f", trasElBanner("4\n\n"), "", 0},
    {"SoloLosDosDeArriba", "1 2 3 r - + f", trasElBanner("2\n\n"), "", 0},
    {"ConUnoSolo", "5 r f", trasElBanner(""), "Error: el operador r necesita dos operandos.\n", 1},
};

class Intercambio : public testing::TestWithParam<Caso> {};

TEST_P(Intercambio, CambiaLosDosDeArriba) {
    ejercicios::comprobar(pruebas::Programa::CALCULADORA_RPN, GetParam(), queFalta);
}

INSTANTIATE_TEST_SUITE_P(Ejercicio, Intercambio, testing::ValuesIn(casos), pruebas::porSuNombre);

}  // namespace
