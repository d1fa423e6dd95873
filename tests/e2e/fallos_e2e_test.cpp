// When the system fails the programs: output that cannot be written, input
// that cannot be read, memory that runs out.

#include <gtest/gtest.h>

#include <string>

#include "apoyo/texto_esperado.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::Destino;
using pruebas::Programa;

const std::string noSePudoEscribir = "Error: no se pudo escribir la salida.\n";

struct Caso {
    const char* nombre;
    Programa programa;
    std::string entrada;
    std::string errores;  // before the write error
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

class SalidaPerdida : public testing::TestWithParam<std::tuple<Caso, Destino>> {};

TEST_P(SalidaPerdida, EsUnFallo) {
    const auto& [caso, destino] = GetParam();
    pruebas::Opciones opciones;
    opciones.salida = destino;
    const pruebas::Resultado resultado = pruebas::ejecutar(caso.programa, caso.entrada, opciones);
    EXPECT_EQ(resultado.errores,
              pruebas::comoLoEscribe(pruebas::enConsola(caso.errores) + noSePudoEscribir));
    EXPECT_EQ(resultado.estado, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Programas, SalidaPerdida,
    testing::Combine(testing::Values(Caso{"Calculadora", Programa::calculadoraRpn, "12 5 + f", ""},
                                     Caso{"CalculadoraSinF", Programa::calculadoraRpn, "12 5 +",
                                          ""},
                                     Caso{"CalculadoraConError", Programa::calculadoraRpn,
                                          "1 0 / f", "Error: no puedo dividir por cero.\n"},
                                     Caso{"Division", Programa::divisionExcepciones, "10 4 s 1 0 n",
                                          "  No puedo dividir por cero."},
                                     Caso{"Estaticos1", Programa::estaticos1, "", ""},
                                     Caso{"Estaticos2", Programa::estaticos2, "", ""}),
                     testing::Values(Destino::discoLleno, Destino::cerrada)),
    [](const auto& prueba) {
        return std::string{std::get<0>(prueba.param).nombre} +
               (std::get<1>(prueba.param) == Destino::discoLleno ? "_DiscoLleno" : "_Cerrada");
    });

// A directory opens but cannot be read: a failure, not the end of the input.
TEST(EntradaIlegible, LaCalculadoraLoDice) {
    pruebas::Opciones opciones;
    opciones.entradaDesde = "/";
    const pruebas::Resultado resultado = pruebas::ejecutar(Programa::calculadoraRpn, "", opciones);
    EXPECT_EQ(resultado.errores, pruebas::comoLoEscribe("Error: no se pudo leer la entrada.\n"));
    EXPECT_EQ(resultado.estado, 1);
}

TEST(EntradaIlegible, LaDivisionLoDice) {
    pruebas::Opciones opciones;
    opciones.entradaDesde = "/";
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::divisionExcepciones, "", opciones);
    EXPECT_EQ(resultado.errores, pruebas::comoLoEscribe("Error: no se pudo leer la entrada.\n"));
    EXPECT_EQ(resultado.estado, 1);
}

// Operands "1 1 1 ...", then n - 1 additions: the sum is n.
std::string pilaProfunda(std::size_t operandos, bool conOperadores) {
    std::string expresion;
    expresion.reserve(operandos * 4);
    for (std::size_t i = 0; i < operandos; ++i) {
        expresion += "1 ";
    }
    if (conOperadores) {
        for (std::size_t i = 1; i < operandos; ++i) {
            expresion += "+ ";
        }
    }
    return expresion + "f";
}

TEST(Memoria, DiezMillonesDeOperandosCaben) {
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::calculadoraRpn, pilaProfunda(10'000'000, true));
    EXPECT_EQ(resultado.salida.substr(resultado.salida.find("> ")),
              pruebas::salidaEsperada("> 10000000\n\n", true));
    EXPECT_EQ(resultado.errores, "");
    EXPECT_EQ(resultado.estado, 0);
}

TEST(Memoria, AgotadaEsUnFallo) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs an unlimited address space";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer needs an unlimited address space";
#endif
#endif
    if (pruebas::programasDeWindows()) {
        GTEST_SKIP() << "Wine needs an unlimited address space";
    }
    pruebas::Opciones opciones;
    opciones.limiteMemoria = 64ULL << 20U;  // room for fewer than 16 million operands
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::calculadoraRpn, pilaProfunda(20'000'000, false), opciones);
    EXPECT_EQ(resultado.errores, "Error: memoria agotada.\n");
    EXPECT_EQ(resultado.estado, 1);
    EXPECT_EQ(resultado.senal, 0);
}

}  // namespace
