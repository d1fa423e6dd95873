// Ejercicio 02: el cociente con tres decimales.

#include <string>

#include "apoyo/casos.hpp"
#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using ejercicios::Caso;
using ejercicios::peticion;
using ejercicios::pregunta;
using ejercicios::trasLaPeticion;

constexpr std::string_view queFalta =
    "el cociente aún no se escribe con tres decimales. Cuántos se escriben se decide una "
    "sola vez, en conversar(), en excepciones/programa.cpp.";

// The values tell rounding from cutting: 2/3 must end in 0.667, not 0.666, and 2.5 must be padded
// to 2.500. In DosTercios the answer s brings the request again without the title, and the second
// quotient has no leading spaces, since the comparison is byte for byte.
const Caso casos[] = {
    {"DiezEntreCuatro", "10 4 n", trasLaPeticion("  x/y = 2.500" + std::string{pregunta}), "", 0},
    {"DosTercios", "1 3 s 2 3 n",
     trasLaPeticion("  x/y = 0.333" + std::string{pregunta} + std::string{peticion} +
                    "x/y = 0.667" + std::string{pregunta}),
     "", 0},
    {"UnOctavoNegativo", "-1 8 n", trasLaPeticion("  x/y = -0.125" + std::string{pregunta}), "", 0},
};

class Decimales : public testing::TestWithParam<Caso> {};

TEST_P(Decimales, TresTrasElPunto) {
    ejercicios::comprobar(pruebas::Programa::DIVISION_EXCEPCIONES, GetParam(), queFalta);
}

// GoogleTest refuses repeated names within one instantiation, so each case needs its own nombre.
INSTANTIATE_TEST_SUITE_P(Ejercicio, Decimales, testing::ValuesIn(casos), pruebas::porSuNombre);

}  // namespace
