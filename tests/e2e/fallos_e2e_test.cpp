// When the system fails the programs: output that cannot be written, input
// that cannot be read, memory that runs out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "apoyo/casos.hpp"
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
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

// Destinations that lose what is written, each with its name.
const auto destinosPerdidos = testing::Values(Destino::DISCO_LLENO, Destino::CERRADA);

// A case of a table run with each destination: Division_Cerrada.
template <typename T>
std::string nombreConDestino(const testing::TestParamInfo<std::tuple<T, Destino>>& info) {
    const auto& [caso, destino] = info.param;
    return std::string{caso.nombre} +
           (destino == Destino::DISCO_LLENO ? "_DiscoLleno" : "_Cerrada");
}

class SalidaPerdida : public testing::TestWithParam<std::tuple<Caso, Destino>> {};

// The input never ends: a program that went on reading for nobody would wait
// for more, and be ended by SIGALRM.
TEST_P(SalidaPerdida, EsUnFalloYTerminaEnseguida) {
    const auto& [caso, destino] = GetParam();
    pruebas::Opciones opciones;
    opciones.salida = destino;
    opciones.entradaSinFin = true;
    const pruebas::Resultado resultado = pruebas::ejecutar(caso.programa, caso.entrada, opciones);
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, resultado.errores,
                        pruebas::comoLoEscribe(noSePudoEscribir));
    EXPECT_EQ(resultado.estado, 1);
    EXPECT_EQ(resultado.senal, 0);
}

// Every program, with an input it reads to its end: the failures below
// befall each of them. A program added to the build needs its row here.
const Caso corridas[] = {
    {"Calculadora", Programa::CALCULADORA_RPN, "12 5 + f"},
    {"Division", Programa::DIVISION_EXCEPCIONES, "10 4 s 1 0 s "},
    {"Estaticos1", Programa::ESTATICOS1, ""},
    {"Estaticos2", Programa::ESTATICOS2, ""},
};

TEST(Corridas, CadaProgramaTieneLaSuya) {
    for (const pruebas::ProgramaConstruido& construido : pruebas::programasConstruidos) {
        EXPECT_TRUE(
            std::any_of(std::begin(corridas), std::end(corridas),
                        [&](const Caso& caso) { return caso.programa == construido.programa; }))
            << construido.nombre
            << " has no row in corridas (tests/e2e/fallos_e2e_test.cpp): add one, with an "
               "input it reads";
    }
}

// Every program that reads stops before it reads: nobody would see what
// follows. So a write error is the only message.
INSTANTIATE_TEST_SUITE_P(Programas, SalidaPerdida,
                         testing::Combine(testing::ValuesIn(corridas), destinosPerdidos),
                         nombreConDestino<Caso>);

const Caso casosDeSalidaPerdida[] = {
    {"CalculadoraSinF", Programa::CALCULADORA_RPN, "12 5 + "},
    {"CalculadoraConError", Programa::CALCULADORA_RPN, "1 0 / f"},
    // An input that stays open and sends nothing: a program that read before
    // it checked its output, or checked it without flushing, would wait.
    {"CalculadoraSinNadaQueLeer", Programa::CALCULADORA_RPN, ""},
    {"DivisionSinNadaQueLeer", Programa::DIVISION_EXCEPCIONES, ""},
};

INSTANTIATE_TEST_SUITE_P(Casos, SalidaPerdida,
                         testing::Combine(testing::ValuesIn(casosDeSalidaPerdida),
                                          destinosPerdidos),
                         nombreConDestino<Caso>);

// A message lost on standard error shows in the status; a run that writes
// none there is unaffected.
struct SinErrores {
    const char* nombre;
    Programa programa;
    std::string entrada;
    int estado;
};

void PrintTo(const SinErrores& caso, std::ostream* os) { *os << caso.nombre; }

class ErroresPerdidos : public testing::TestWithParam<std::tuple<SinErrores, Destino>> {};

TEST_P(ErroresPerdidos, SeVenEnElEstado) {
    const auto& [caso, destino] = GetParam();
    pruebas::Opciones opciones;
    opciones.errores = destino;
    const pruebas::Resultado resultado = pruebas::ejecutar(caso.programa, caso.entrada, opciones);
    EXPECT_EQ(resultado.estado, caso.estado);
    EXPECT_NE(resultado.salida, "");
}

const SinErrores casosDeErroresPerdidos[] = {
    {"DivisionPorCero", Programa::DIVISION_EXCEPCIONES, "1 0 n", 1},
    {"DivisionSinError", Programa::DIVISION_EXCEPCIONES, "1 2 n", 0},
    {"CalculadoraConError", Programa::CALCULADORA_RPN, "1 0 / f", 1},
    {"CalculadoraSinError", Programa::CALCULADORA_RPN, "12 5 + f", 0},
    {"Estaticos2", Programa::ESTATICOS2, "", 0},
};

INSTANTIATE_TEST_SUITE_P(Programas, ErroresPerdidos,
                         testing::Combine(testing::ValuesIn(casosDeErroresPerdidos),
                                          destinosPerdidos),
                         nombreConDestino<SinErrores>);

// A directory opens but cannot be read: a failure, not the end of the input.
TEST(EntradaIlegible, LaCalculadoraLoDice) {
    pruebas::Opciones opciones;
    opciones.entradaDesde = "/";
    const pruebas::Resultado resultado = pruebas::ejecutar(Programa::CALCULADORA_RPN, "", opciones);
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, resultado.errores,
                        pruebas::comoLoEscribe("Error: no se pudo leer la entrada.\n"));
    EXPECT_EQ(resultado.estado, 1);
}

TEST(EntradaIlegible, LaDivisionLoDice) {
    pruebas::Opciones opciones;
    opciones.entradaDesde = "/";
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::DIVISION_EXCEPCIONES, "", opciones);
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, resultado.errores,
                        pruebas::comoLoEscribe("Error: no se pudo leer la entrada.\n"));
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
        pruebas::ejecutar(Programa::CALCULADORA_RPN, pilaProfunda(10'000'000, true));
    EXPECT_EQ(resultado.salida.substr(resultado.salida.find("> ")),
              pruebas::salidaEsperada("> 10000000\n\n", true));
    EXPECT_EQ(resultado.errores, "");
    EXPECT_EQ(resultado.estado, 0);
}

bool sinLimiteDeMemoria() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return pruebas::programasDeWindows();
}

TEST(Memoria, AgotadaEsUnFallo) {
    if (sinLimiteDeMemoria()) {
        GTEST_SKIP() << "AddressSanitizer and Wine need an unlimited address space";
    }
    pruebas::Opciones opciones;
    opciones.limiteMemoria = 64ULL << 20U;  // room for fewer than 16 million operands
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::CALCULADORA_RPN, pilaProfunda(20'000'000, false), opciones);
    EXPECT_EQ(resultado.errores, "Error: memoria agotada.\n");
    EXPECT_EQ(resultado.estado, 1);
    EXPECT_EQ(resultado.senal, 0);
}

// The stream gathers a number's digits before converting them: memory can run
// out there, which is not a failure to read.
TEST(Memoria, AgotadaAlLeerUnNumeroEsUnFallo) {
    if (sinLimiteDeMemoria()) {
        GTEST_SKIP() << "AddressSanitizer and Wine need an unlimited address space";
    }
    pruebas::Opciones opciones;
    opciones.limiteMemoria = 64ULL << 20U;
    const pruebas::Resultado resultado = pruebas::ejecutar(
        Programa::DIVISION_EXCEPCIONES,
        std::string(50'000'000, '7') + " 1 n",  // NOLINT(bugprone-string-constructor): on purpose
        opciones);
    EXPECT_EQ(resultado.errores, "Error: memoria agotada.\n");
    EXPECT_EQ(resultado.estado, 1);
    EXPECT_EQ(resultado.senal, 0);
}

// However little memory a program is given, it ends as a console program
// should: it cannot start at all (the loader says so, status 127), or it
// says that memory ran out (status 1), or it runs; a signal never ends it.
// The limit rises from too little to start to enough to run.
class MemoriaEscasa : public testing::TestWithParam<Caso> {};

TEST_P(MemoriaEscasa, NuncaTerminaPorUnaSenal) {
    if (sinLimiteDeMemoria()) {
        GTEST_SKIP() << "AddressSanitizer and Wine need an unlimited address space";
    }
    const Caso& caso = GetParam();
    for (std::uint64_t limite = 1ULL << 20U; limite < 256ULL << 20U; limite += 8ULL << 10U) {
        pruebas::Opciones opciones;
        opciones.limiteMemoria = limite;
        const pruebas::Resultado resultado =
            pruebas::ejecutar(caso.programa, caso.entrada, opciones);
        const std::string con = "with " + std::to_string(limite >> 10U) + " KiB of address space";
        ASSERT_EQ(resultado.senal, 0)
            << con << ", a signal ended it; it said: " << resultado.errores;
        if (resultado.estado == 0) {
            return;
        }
        if (resultado.estado != 127) {
            ASSERT_EQ(resultado.estado, 1) << con;
            ASSERT_EQ(resultado.errores, "Error: memoria agotada.\n") << con;
        }
    }
    FAIL() << "it never ran, even with 256 MiB";
}

INSTANTIATE_TEST_SUITE_P(Programas, MemoriaEscasa, testing::ValuesIn(corridas),
                         pruebas::porSuNombre);

}  // namespace
