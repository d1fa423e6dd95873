#include <gtest/gtest.h>

#include <string>

#include "apoyo/casos.hpp"
#include "apoyo/texto_esperado.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::enConsola;
using pruebas::mismosBytes;
using pruebas::Programa;

// The texts in UTF-8, as people read them.
const std::string titulo = "Programa auxiliar 3: manejo de excepciones.\n";
const std::string peticion = "\nEntre dos números separados\npor un espacio en blanco: ";
const std::string pregunta = "\n\n¿Una vez más? (s/n)> ";
const std::string porCero = "  No puedo dividir por cero.";

struct Caso {
    const char* nombre;
    std::string entrada;
    std::string salida;  // after the title and the first request
    std::string errores;
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

class Division : public testing::TestWithParam<Caso> {};

TEST_P(Division, EscribeLoEsperado) {
    const Caso& caso = GetParam();
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::DIVISION_EXCEPCIONES, caso.entrada);
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.salida,
                        pruebas::comoLoEscribe(enConsola(titulo + peticion + caso.salida)));
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.errores, enConsola(caso.errores));
    EXPECT_EQ(resultado.estado, 0);
}

const Caso conversaciones[] = {
    // Only the first successful division's label is padded to 8.
    {"UnaDivision", "10 4 n", "  x/y = 2.50" + pregunta, ""},
    {"DosDivisiones", "10 4 s 1 3 n",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 0.33" + pregunta, ""},
    // A first division that fails spends the width on the question.
    {"PrimeroPorCero", "1 0 s 9 3 n", pregunta + peticion + "x/y = 3.00" + pregunta, porCero},
    {"MenosCeroEsCero", "5 -0 n", pregunta, porCero},
    {"DosVecesPorCero", "1 0 s 2 0 n", pregunta + peticion + pregunta, porCero + porCero},
    {"NoEsUnNumero", "abc", "", ""},
    {"FaltaElSegundoNumero", "10 x", "", ""},
    {"EntradaVacia", "", "", ""},
    {"NMayuscula", "10 4 N", "  x/y = 2.50" + pregunta, ""},
    {"NoBasta", "10 4 no", "  x/y = 2.50" + pregunta, ""},
    {"OtraRespuestaSigue", "10 4 y 2 1 n",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 2.00" + pregunta, ""},
    {"ByteAltoSigue", "10 4 \xA4 2 1 n",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 2.00" + pregunta, ""},
    // At the end of input the last answer counts again, once.
    {"FinTrasUnaRespuesta", "10 4 s 7 2",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 3.50" + pregunta + peticion, ""},
    {"FinEnLaPrimeraPregunta", "10 4", "  x/y = 2.50" + pregunta + peticion, ""},
    {"Negativo", "-1 3 n", "  x/y = -0.33" + pregunta, ""},
    {"Exponente", "2.5e1 1E1 n", "  x/y = 2.50" + pregunta, ""},
    {"Infinito", "1e300 1e-300 n", "  x/y = inf" + pregunta, ""},
    {"MenosInfinito", "-1e300 1e-300 n", "  x/y = -inf" + pregunta, ""},
};

INSTANTIATE_TEST_SUITE_P(Conversaciones, Division, testing::ValuesIn(conversaciones),
                         pruebas::porSuNombre);

// Standard error is tied to standard output: with both in one pipe, the
// message stands between the request and the question.
TEST(Division, ElMensajeDeErrorApareceEnSuSitio) {
    pruebas::Opciones opciones;
    opciones.salida = pruebas::Destino::TUBERIA_COMPARTIDA;
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::DIVISION_EXCEPCIONES, "1 0 s 6 3 n", opciones);
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.salida,
                        pruebas::comoLoEscribe(enConsola(titulo + peticion + porCero + pregunta +
                                                         peticion + "x/y = 2.00" + pregunta)));
    EXPECT_EQ(resultado.estado, 0);
}

}  // namespace
