#include <gtest/gtest.h>

#include <string>

#include "apoyo/texto_esperado.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::enConsola;
using pruebas::Programa;

const std::string titulo = enConsola("Programa auxiliar 3: manejo de excepciones.\n");
const std::string peticion = enConsola("\nEntre dos números separados\npor un espacio en blanco: ");
const std::string pregunta = enConsola("\n\n¿Una vez más? (s/n)> ");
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
        pruebas::ejecutar(Programa::divisionExcepciones, caso.entrada);
    EXPECT_EQ(resultado.salida, pruebas::comoLoEscribe(titulo + peticion + caso.salida));
    EXPECT_EQ(resultado.errores, caso.errores);
    EXPECT_EQ(resultado.estado, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Conversaciones, Division,
    testing::Values(
        // Only the first successful division's label is padded to 8.
        Caso{"UnaDivision", "10 4 n", "  x/y = 2.50" + pregunta, ""},
        Caso{"DosDivisiones", "10 4 s 1 3 n",
             "  x/y = 2.50" + pregunta + peticion + "x/y = 0.33" + pregunta, ""},
        // A first division that fails spends the width on the question.
        Caso{"PrimeroPorCero", "1 0 s 9 3 n", pregunta + peticion + "x/y = 3.00" + pregunta,
             porCero},
        Caso{"MenosCeroEsCero", "5 -0 n", pregunta, porCero},
        Caso{"DosVecesPorCero", "1 0 s 2 0 n", pregunta + peticion + pregunta, porCero + porCero},
        Caso{"NoEsUnNumero", "abc", "", ""}, Caso{"FaltaElSegundoNumero", "10 x", "", ""},
        Caso{"EntradaVacia", "", "", ""},
        Caso{"NMayuscula", "10 4 N", "  x/y = 2.50" + pregunta, ""},
        Caso{"NoBasta", "10 4 no", "  x/y = 2.50" + pregunta, ""},
        Caso{"OtraRespuestaSigue", "10 4 y 2 1 n",
             "  x/y = 2.50" + pregunta + peticion + "x/y = 2.00" + pregunta, ""},
        Caso{"ByteAltoSigue", "10 4 \xA4 2 1 n",
             "  x/y = 2.50" + pregunta + peticion + "x/y = 2.00" + pregunta, ""},
        // At the end of input the last answer counts again, once.
        Caso{"FinTrasUnaRespuesta", "10 4 s 7 2",
             "  x/y = 2.50" + pregunta + peticion + "x/y = 3.50" + pregunta + peticion, ""},
        Caso{"FinEnLaPrimeraPregunta", "10 4", "  x/y = 2.50" + pregunta + peticion, ""},
        Caso{"Negativo", "-1 3 n", "  x/y = -0.33" + pregunta, ""},
        Caso{"Exponente", "2.5e1 1E1 n", "  x/y = 2.50" + pregunta, ""},
        Caso{"Infinito", "1e300 1e-300 n", "  x/y = inf" + pregunta, ""},
        Caso{"MenosInfinito", "-1e300 1e-300 n", "  x/y = -inf" + pregunta, ""}),
    [](const auto& caso) { return std::string{caso.param.nombre}; });

// Standard error is tied to standard output: with both in one pipe, the
// message stands between the request and the question.
TEST(Division, ElMensajeDeErrorApareceEnSuSitio) {
    pruebas::Opciones opciones;
    opciones.salida = pruebas::Destino::tuberiaCompartida;
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::divisionExcepciones, "1 0 s 6 3 n", opciones);
    EXPECT_EQ(resultado.salida, pruebas::comoLoEscribe(titulo + peticion + porCero + pregunta +
                                                       peticion + "x/y = 2.00" + pregunta));
    EXPECT_EQ(resultado.estado, 0);
}

}  // namespace
