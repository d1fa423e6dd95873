// Ejercicio 06: una segunda excepción, para un cociente que no cabe en un double.

#include <string>

#include "apoyo/casos.hpp"
#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using ejercicios::Caso;
using ejercicios::peticion;
using ejercicios::pregunta;
using ejercicios::trasLaPeticion;

constexpr std::string_view queFalta =
    "un cociente infinito aún no se dice por excepción. Falta una clase CocienteInfinito junto "
    "a DivisionPorCero (excepciones/division.hpp y division.cpp), que dividir() lance cuando el "
    "cociente no es finito, y su propio catch en escribirCociente() (excepciones/programa.cpp).";

// Namespace-scope strings in one file are initialised from top to bottom, and casos copies these
// two, so they must stay above it.
const std::string sinCociente = trasLaPeticion(pregunta);
const std::string noCabe = "  El cociente no cabe en un double.";

// 1e300 / 1e-300 would be 1e600 and 1e308 / 0.1 would be 1e309, both over the double's limit of
// about 1.8e308 although the operands are finite. A zero divisor must keep its own message.
// DosVeces shows that the program goes on after the exception: both messages arrive on standard
// error with nothing between them, and the status is still 0.
const Caso casos[] = {
    {"Infinito", "1e300 1e-300 n", sinCociente, noCabe, 0},
    {"MenosInfinito", "-1e300 1e-300 n", sinCociente, noCabe, 0},
    {"PorCeroComoAntes", "1 0 n", sinCociente, "  No puedo dividir por cero.", 0},
    {"DosVeces", "1e300 1e-300 s 1e308 0.1 n",
     sinCociente + std::string{peticion} + std::string{pregunta}, noCabe + noCabe, 0},
};

class CocienteInfinito : public testing::TestWithParam<Caso> {};

TEST_P(CocienteInfinito, SeDicePorExcepcion) {
    ejercicios::comprobar(pruebas::Programa::DIVISION_EXCEPCIONES, GetParam(), queFalta);
}

INSTANTIATE_TEST_SUITE_P(Ejercicio, CocienteInfinito, testing::ValuesIn(casos),
                         pruebas::porSuNombre);

}  // namespace
