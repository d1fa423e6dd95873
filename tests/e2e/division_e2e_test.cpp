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
const std::string demasiadoGrande = "Error: el número es demasiado grande.\n";

struct Caso {
    const char* nombre;
    std::string entrada;
    std::string salida;  // after the title and the first request
    std::string errores;
    int estado;
};

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre << " (input \"" << pruebas::legible(caso.entrada.substr(0, 60)) << "\")";
}

class Division : public testing::TestWithParam<Caso> {};

TEST_P(Division, EscribeLoEsperado) {
    const Caso& caso = GetParam();
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::DIVISION_EXCEPCIONES, caso.entrada);
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.salida,
                        pruebas::comoLoEscribe(enConsola(titulo + peticion + caso.salida)));
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.errores,
                        pruebas::comoLoEscribe(enConsola(caso.errores)));
    EXPECT_EQ(resultado.estado, caso.estado);
}

const Caso conversaciones[] = {
    // Only the first successful division's label is padded to 8.
    {"UnaDivision", "10 4 n", "  x/y = 2.50" + pregunta, "", 0},
    {"DosDivisiones", "10 4 s 1 3 n",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 0.33" + pregunta, "", 0},
    // A first division that fails spends the width on the question.
    {"PrimeroPorCero", "1 0 s 9 3 n", pregunta + peticion + "x/y = 3.00" + pregunta, porCero, 0},
    {"MenosCeroEsCero", "5 -0 n", pregunta, porCero, 0},
    {"DosVecesPorCero", "1 0 s 2 0 n", pregunta + peticion + pregunta, porCero + porCero, 0},
    {"NoEsUnNumero", "abc", "", "", 0},
    {"FaltaElSegundoNumero", "10 x", "", "", 0},
    {"EntradaVacia", "", "", "", 0},
    {"NMayuscula", "10 4 N", "  x/y = 2.50" + pregunta, "", 0},
    {"NoBasta", "10 4 no", "  x/y = 2.50" + pregunta, "", 0},
    {"OtraRespuestaSigue", "10 4 y 2 1 n",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 2.00" + pregunta, "", 0},
    {"ByteAltoSigue", "10 4 \xA4 2 1 n",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 2.00" + pregunta, "", 0},
    // At the end of input the last answer counts again, once.
    {"FinTrasUnaRespuesta", "10 4 s 7 2",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 3.50" + pregunta + peticion, "", 0},
    {"FinEnLaPrimeraPregunta", "10 4", "  x/y = 2.50" + pregunta + peticion, "", 0},
    {"Negativo", "-1 3 n", "  x/y = -0.33" + pregunta, "", 0},
    {"Exponente", "2.5e1 1E1 n", "  x/y = 2.50" + pregunta, "", 0},
    {"Infinito", "1e300 1e-300 n", "  x/y = inf" + pregunta, "", 0},
    {"MenosInfinito", "-1e300 1e-300 n", "  x/y = -inf" + pregunta, "", 0},
    // The answer is its first character; the rest of the word is skipped.
    {"Si", "10 4 si 1 3 n", "  x/y = 2.50" + pregunta + peticion + "x/y = 0.33" + pregunta, "", 0},
    {"SiConTildeEnUtf8", "10 4 s\xC3\xAD 1 3 n",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 0.33" + pregunta, "", 0},
    {"SiConTildeEnCp850", "10 4 s\xA1 1 3 n",
     "  x/y = 2.50" + pregunta + peticion + "x/y = 0.33" + pregunta, "", 0},
    {"NoConMayuscula", "10 4 No 1 3 n", "  x/y = 2.50" + pregunta, "", 0},
    {"RespuestaPegadaAUnNumero", "10 4 s1 3 n", "  x/y = 2.50" + pregunta + peticion, "", 0},
    // A number a double cannot hold is a failure; one too small is 0.
    {"NumeroDemasiadoGrande", "1e400 2 n", "", demasiadoGrande, 1},
    {"DivisorDemasiadoGrande", "2 -1e400 n", "", demasiadoGrande, 1},
    {"MuchasCifras", std::string(400, '9') + " 2 n", "", demasiadoGrande, 1},
    {"NumeroDiminuto", "1e-400 2 n", "  x/y = 0.00" + pregunta, "", 0},
    // The largest double is a number like any other, and the end of the
    // input after it is the quiet end.
    {"ElMayorDoble", "1.7976931348623157e308 1e308 s", "  x/y = 1.80" + pregunta + peticion, "", 0},
    {"InfNoEsUnNumero", "inf 2 n", "", "", 0},
    {"HexadecimalNoEsUnNumero", "0x10 2 n", "", "", 0},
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
