// Ejercicio 03: el operador resto, %.

#include <string>

#include "apoyo/casos.hpp"
#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using ejercicios::Caso;
using ejercicios::trasElBanner;

constexpr std::string_view queFalta =
    "la calculadora aún no sabe el operador %. Un operador tiene su código en Operacion y su "
    "carácter en operacionDe() (calculadora/operacion.hpp), y su cálculo en calcular() "
    "(calculadora/motor_calc.cpp); un divisor 0 se rechaza en operar(), como el de la división.";

// There is no negative literal here, so 0 7 - builds -7, and -7 % 2 is -1 because C++ division
// truncates towards zero. ElMenorEntreMenosUno gets -2147483648 by wrapping past the maximum; its
// remainder by -1 is 0, but a plain 32-bit % is undefined there because the quotient does not fit.
// The rejected cases leave only the banner on standard output.
const Caso casos[] = {
    {"SieteEntreDos", "7 2 % f", trasElBanner("1\n\n"), "", 0},
    {"ConSignoDelDividendo", "0 7 - 2 % f", trasElBanner("-1\n\n"), "", 0},
    {"MenorQueElDivisor", "3 5 % f", trasElBanner("3\n\n"), "", 0},
    {"ElMenorEntreMenosUno", "2147483647 1 + 0 1 - % f", trasElBanner("0\n\n"), "", 0},
    {"PorCero", "7 0 % f", trasElBanner(""), "Error: no puedo dividir por cero.\n", 1},
    {"SinOperandos", "% f", trasElBanner(""), "Error: el operador % necesita dos operandos.\n", 1},
};

class Resto : public testing::TestWithParam<Caso> {};

TEST_P(Resto, ComoElDeCMasMas) {
    ejercicios::comprobar(pruebas::Programa::CALCULADORA_RPN, GetParam(), queFalta);
}

INSTANTIATE_TEST_SUITE_P(Ejercicio, Resto, testing::ValuesIn(casos), pruebas::porSuNombre);

}  // namespace
