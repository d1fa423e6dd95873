#include <gtest/gtest.h>

#include <initializer_list>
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

// A pair in a conversation: its quotient as written ("2.50"), or a zero
// divisor.
const std::string entreCero = "÷0";

// The conversation after the title and the first request, built from its
// parts: each pair's quotient and the question after it, the request between
// pairs, and one more request where the input ends after an answer that goes
// on. Only the first pair's label is padded to 8, and only when it divides:
// a first pair by zero spends the width on the question, unseen.
std::string conversacion(std::initializer_list<std::string> pares, bool otraPeticion = false) {
    std::string texto;
    for (bool primero = true; const std::string& par : pares) {
        texto += primero ? "" : peticion;
        if (par != entreCero) {
            texto += (primero ? "  x/y = " : "x/y = ") + par;
        }
        texto += pregunta;
        primero = false;
    }
    return texto + (otraPeticion ? peticion : "");
}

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
    {"UnaDivision", "10 4 n", conversacion({"2.50"}), "", 0},
    {"DosDivisiones", "10 4 s 1 3 n", conversacion({"2.50", "0.33"}), "", 0},
    {"PrimeroPorCero", "1 0 s 9 3 n", conversacion({entreCero, "3.00"}), porCero, 0},
    {"MenosCeroEsCero", "5 -0 n", conversacion({entreCero}), porCero, 0},
    {"DosVecesPorCero", "1 0 s 2 0 n", conversacion({entreCero, entreCero}), porCero + porCero, 0},
    {"NoEsUnNumero", "abc", "", "", 0},
    {"FaltaElSegundoNumero", "10 x", "", "", 0},
    {"EntradaVacia", "", "", "", 0},
    {"NMayuscula", "10 4 N", conversacion({"2.50"}), "", 0},
    {"NoBasta", "10 4 no", conversacion({"2.50"}), "", 0},
    {"OtraRespuestaSigue", "10 4 y 2 1 n", conversacion({"2.50", "2.00"}), "", 0},
    {"ByteAltoSigue", "10 4 \xA4 2 1 n", conversacion({"2.50", "2.00"}), "", 0},
    // Ctrl-Z, the end of a text file to Windows, is an answer like any other.
    {"CtrlZSigue", "6 3 \x1A 8 2 n", conversacion({"2.00", "4.00"}), "", 0},
    // At the end of input the last answer counts again, once.
    {"FinTrasUnaRespuesta", "10 4 s 7 2", conversacion({"2.50", "3.50"}, true), "", 0},
    {"FinEnLaPrimeraPregunta", "10 4", conversacion({"2.50"}, true), "", 0},
    {"Negativo", "-1 3 n", conversacion({"-0.33"}), "", 0},
    {"Exponente", "2.5e1 1E1 n", conversacion({"2.50"}), "", 0},
    {"Infinito", "1e300 1e-300 n", conversacion({"inf"}), "", 0},
    {"MenosInfinito", "-1e300 1e-300 n", conversacion({"-inf"}), "", 0},
    // The answer is its first character; the rest of the word is skipped.
    {"Si", "10 4 si 1 3 n", conversacion({"2.50", "0.33"}), "", 0},
    {"SiConTildeEnUtf8", "10 4 s\xC3\xAD 1 3 n", conversacion({"2.50", "0.33"}), "", 0},
    {"SiConTildeEnCp850", "10 4 s\xA1 1 3 n", conversacion({"2.50", "0.33"}), "", 0},
    {"NoConMayuscula", "10 4 No 1 3 n", conversacion({"2.50"}), "", 0},
    {"RespuestaPegadaAUnNumero", "10 4 s1 3 n", conversacion({"2.50"}, true), "", 0},
    // A number a double cannot hold is a failure; one too small is 0.
    {"NumeroDemasiadoGrande", "1e400 2 n", "", demasiadoGrande, 1},
    {"DivisorDemasiadoGrande", "2 -1e400 n", "", demasiadoGrande, 1},
    {"MuchasCifras", std::string(400, '9') + " 2 n", "", demasiadoGrande, 1},
    {"NumeroDiminuto", "1e-400 2 n", conversacion({"0.00"}), "", 0},
    // The largest double is a number like any other, and the end of the
    // input after it is the quiet end.
    {"ElMayorDoble", "1.7976931348623157e308 1e308 s", conversacion({"1.80"}, true), "", 0},
    {"InfNoEsUnNumero", "inf 2 n", "", "", 0},
    {"HexadecimalNoEsUnNumero", "0x10 2 n", "", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Conversaciones, Division, testing::ValuesIn(conversaciones),
                         pruebas::porSuNombre);

// Standard error is tied to standard output: with both in one pipe, the
// message stands where a console shows it, after the request for its pair,
// though the whole input was read at once and nothing asked for more.
TEST(Division, ElMensajeDeErrorApareceEnSuSitio) {
    pruebas::Opciones opciones;
    opciones.salida = pruebas::Destino::TUBERIA_COMPARTIDA;
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::DIVISION_EXCEPCIONES, "4 2\ns\n4 0\nn\n", opciones);
    EXPECT_PRED_FORMAT2(
        mismosBytes, resultado.salida,
        pruebas::comoLoEscribe(enConsola(titulo + peticion + "  x/y = 2.00" + pregunta + peticion +
                                         porCero + pregunta)));
    EXPECT_EQ(resultado.estado, 0);
}

// From a file, what follows the answer n is left for whoever reads the file
// next; the division never pauses, so on Windows too.
TEST(Division, DejaEnElFicheroLoQueSigueALaRespuesta) {
    if (pruebas::programasDeLaWeb()) {
        GTEST_SKIP() << "node cannot move a file's offset back";
    }
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::DIVISION_EXCEPCIONES, "10 4 no y\x1A lo que sigue\n");
    EXPECT_EQ(resultado.estado, 0);
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.restoDeLaEntrada, " y\x1A lo que sigue\n");
}

// One conversation spelled out byte for byte, so that a fault in the rule
// that conversacion() shares with the program cannot hide in both.
TEST(Division, UnaConversacionByteAByte) {
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::DIVISION_EXCEPCIONES, "10 4 s 1 3 n");
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.salida,
                        pruebas::comoLoEscribe(pruebas::segunCodificacion(
                            "Programa auxiliar 3: manejo de excepciones.\n"
                            "\nEntre dos n\xA3meros separados\npor un espacio en blanco: "
                            "  x/y = 2.50\n\n\xA8Una vez m\xA0s? (s/n)> "
                            "\nEntre dos n\xA3meros separados\npor un espacio en blanco: "
                            "x/y = 0.33\n\n\xA8Una vez m\xA0s? (s/n)> ",
                            "Programa auxiliar 3: manejo de excepciones.\n"
                            "\nEntre dos n\xC3\xBAmeros separados\npor un espacio en blanco: "
                            "  x/y = 2.50\n\n\xC2\xBFUna vez m\xC3\xA1s? (s/n)> "
                            "\nEntre dos n\xC3\xBAmeros separados\npor un espacio en blanco: "
                            "x/y = 0.33\n\n\xC2\xBFUna vez m\xC3\xA1s? (s/n)> ")));
    EXPECT_EQ(resultado.errores, "");
    EXPECT_EQ(resultado.estado, 0);
}

}  // namespace
