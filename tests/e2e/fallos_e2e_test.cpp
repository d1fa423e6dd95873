// When the system fails the programs: output that cannot be written, input
// that cannot be read, memory that runs out.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>

#include "apoyo/casos.hpp"
#include "apoyo/terminal.hpp"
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

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre << " (input \"" << pruebas::legible(caso.entrada.substr(0, 60)) << "\")";
}

}  // namespace

namespace pruebas {

// In the pruebas namespace, where GoogleTest looks for it.
void PrintTo(Destino destino, std::ostream* os) {
    *os << (destino == Destino::DISCO_LLENO ? "/dev/full" : "a closed descriptor");
}

}  // namespace pruebas

namespace {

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
// node opens /dev/null in place of a standard stream closed before it starts.
constexpr const char* nodeLaAbre = "node opens /dev/null for a closed standard stream";

TEST_P(SalidaPerdida, EsUnFalloYTerminaEnseguida) {
    const auto& [caso, destino] = GetParam();
    if (destino == Destino::CERRADA && pruebas::programasDeLaWeb()) {
        GTEST_SKIP() << nodeLaAbre;
    }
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
const Caso ejecuciones[] = {
    {"Calculadora", Programa::CALCULADORA_RPN, "12 5 + f"},
    {"Division", Programa::DIVISION_EXCEPCIONES, "10 4 s 1 0 s "},
    {"Estaticos1", Programa::ESTATICOS1, ""},
    {"Estaticos2", Programa::ESTATICOS2, ""},
};

TEST(Ejecuciones, CadaProgramaTieneLaSuya) {
    for (const pruebas::ProgramaConstruido& construido : pruebas::programasConstruidos) {
        EXPECT_TRUE(
            std::any_of(std::begin(ejecuciones), std::end(ejecuciones),
                        [&](const Caso& caso) { return caso.programa == construido.programa; }))
            << construido.nombre
            << " has no row in ejecuciones (tests/e2e/fallos_e2e_test.cpp): add one, with an "
               "input it reads";
    }
}

// Every program that reads stops before it reads: nobody would see what
// follows. So a write error is the only message.
INSTANTIATE_TEST_SUITE_P(Programas, SalidaPerdida,
                         testing::Combine(testing::ValuesIn(ejecuciones), destinosPerdidos),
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

// A write cut short is no whole write: with room for 1 KiB, a conversation
// of some 1.5 KiB, written out at its end in one go, is cut at the limit, and
// the rest cannot follow.
TEST(SalidaCortada, EsUnFallo) {
    if (pruebas::programasDeWindows()) {
        GTEST_SKIP() << "Wine writes files of its own as it starts, which the limit stops";
    }
    std::string entrada;
    for (int i = 0; i < 15; ++i) {
        entrada += "1 2 s ";
    }
    pruebas::Opciones opciones;
    opciones.salida = Destino::FICHERO_DE_1_KIB;
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::DIVISION_EXCEPCIONES, entrada + "1 2 n", opciones);
    EXPECT_EQ(resultado.salida.size(), 1024U);
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, resultado.errores,
                        pruebas::comoLoEscribe(noSePudoEscribir));
    EXPECT_EQ(resultado.estado, 1);
}

// A message lost on standard error shows in the status; a run that writes
// none there is unaffected.
struct SinErrores {
    const char* nombre;
    Programa programa;
    std::string entrada;
    int estado;
};

void PrintTo(const SinErrores& caso, std::ostream* os) {
    *os << caso.nombre << " (input \"" << caso.entrada << "\")";
}

class ErroresPerdidos : public testing::TestWithParam<std::tuple<SinErrores, Destino>> {};

TEST_P(ErroresPerdidos, SeVenEnElEstado) {
    const auto& [caso, destino] = GetParam();
    if (destino == Destino::CERRADA && pruebas::programasDeLaWeb()) {
        GTEST_SKIP() << nodeLaAbre;
    }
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

// Descriptors that another program left non-blocking: no input yet, no room
// for the output yet. The program waits, as with blocking ones, and writes
// the same bytes.
class SinBloqueo : public testing::TestWithParam<Caso> {};

TEST_P(SinBloqueo, EsperaComoConBloqueo) {
    const Caso& caso = GetParam();
    const pruebas::Resultado conBloqueo = pruebas::ejecutar(caso.programa, caso.entrada);
    pruebas::Opciones opciones;
    opciones.sinBloqueo = true;
    const pruebas::Resultado resultado = pruebas::ejecutar(caso.programa, caso.entrada, opciones);
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, resultado.salida, conBloqueo.salida);
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, resultado.errores, conBloqueo.errores);
    EXPECT_EQ(resultado.estado, 0);
}

std::string conversacionLarga() {
    std::string entrada;
    for (int i = 0; i < 3000; ++i) {
        entrada += "1 2 s ";  // far more output than a pipe holds
    }
    return entrada + "1 2 n";
}

const Caso casosSinBloqueo[] = {
    {"Calculadora", Programa::CALCULADORA_RPN, "12 5 + f"},
    {"Division", Programa::DIVISION_EXCEPCIONES, conversacionLarga()},
};

INSTANTIATE_TEST_SUITE_P(Programas, SinBloqueo, testing::ValuesIn(casosSinBloqueo),
                         pruebas::porSuNombre);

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
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, resultado.salida.substr(resultado.salida.find("> ")),
                        pruebas::comoLoEscribe("> 10000000\n\n"));
    EXPECT_PRED_FORMAT2(pruebas::dice, resultado.errores, "");
    EXPECT_EQ(resultado.estado, 0);
}

// AddressSanitizer's shadow, Clang's UndefinedBehaviorSanitizer runtime,
// Wine and node all need more address space than a lowered limit leaves
// them: built with them, or run under Wine or node, a program fails the way
// its runtime does, not the way it would.
bool sinLimiteDeMemoria() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
    return true;
#endif
#endif
    return pruebas::programasDeWindows() || pruebas::programasDeLaWeb();
}

constexpr const char* sinLimite =
    "a sanitizer's runtime, Wine or node needs an unlimited address space";

TEST(Memoria, AgotadaEsUnFallo) {
    if (sinLimiteDeMemoria()) {
        GTEST_SKIP() << sinLimite;
    }
    pruebas::Opciones opciones;
    opciones.limiteMemoria = 64ULL << 20U;  // room for fewer than 16 million operands
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::CALCULADORA_RPN, pilaProfunda(20'000'000, false), opciones);
    EXPECT_PRED_FORMAT2(pruebas::dice, resultado.errores, "Error: memoria agotada.\n");
    EXPECT_EQ(resultado.estado, 1);
    EXPECT_EQ(resultado.senal, 0);
}

// In WebAssembly the heap grows to 128 MiB and no further: memory runs out
// there as under a lowered limit natively, and is said the same way, not
// with an abort.
TEST(Memoria, AgotadaEnWebAssemblyEsUnFallo) {
    if (!pruebas::programasDeLaWeb()) {
        GTEST_SKIP() << "only a WebAssembly build has a heap that stops growing at 128 MiB";
    }
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::CALCULADORA_RPN, pilaProfunda(40'000'000, false));
    EXPECT_PRED_FORMAT2(pruebas::dice, resultado.errores, "Error: memoria agotada.\n");
    EXPECT_EQ(resultado.estado, 1);
}

// The stream gathers a number's digits before converting them: memory can run
// out there, which is not a failure to read.
TEST(Memoria, AgotadaAlLeerUnNumeroEsUnFallo) {
    if (sinLimiteDeMemoria()) {
        GTEST_SKIP() << sinLimite;
    }
    pruebas::Opciones opciones;
    opciones.limiteMemoria = 64ULL << 20U;
    const pruebas::Resultado resultado = pruebas::ejecutar(
        Programa::DIVISION_EXCEPCIONES,
        std::string(50'000'000, '7') + " 1 n",  // NOLINT(bugprone-string-constructor): on purpose
        opciones);
    EXPECT_PRED_FORMAT2(pruebas::dice, resultado.errores, "Error: memoria agotada.\n");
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
        GTEST_SKIP() << sinLimite;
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
            ASSERT_PRED_FORMAT2(pruebas::dice, resultado.errores, "Error: memoria agotada.\n")
                << con;
        }
    }
    FAIL() << "it never ran, even with 256 MiB";
}

INSTANTIATE_TEST_SUITE_P(Programas, MemoriaEscasa, testing::ValuesIn(ejecuciones),
                         pruebas::porSuNombre);

// Memory that runs out during a run, at a terminal, where a person reads the
// message: it is said, then the program pauses, then ends with status 1.
const std::string peticionTecla = "Pulse una tecla para continuar...";
const std::string memoriaAgotada = "Error: memoria agotada.\r\n";

// Bytes of address space the process holds now.
std::uint64_t memoriaEnUso(pid_t proceso) {
    std::ifstream estado{"/proc/" + std::to_string(proceso) + "/status"};
    for (std::string campo; estado >> campo;) {
        if (campo == "VmSize:") {
            std::uint64_t kib = 0;
            estado >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

void acabaConLaPausa(pruebas::TerminalDePrueba& terminal) {
    ASSERT_TRUE(terminal.esperarTexto(memoriaAgotada + peticionTecla));
    terminal.teclear("x");
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 1) << estado;
}

TEST(MemoriaAgotadaEnUnTerminal, LaCalculadoraLoDiceYPausa) {
    if (sinLimiteDeMemoria()) {
        GTEST_SKIP() << sinLimite;
    }
    pruebas::TerminalDePrueba terminal;
    terminal.lanzar(pruebas::orden(Programa::CALCULADORA_RPN));
    ASSERT_TRUE(terminal.esperarTexto("> "));
    // Little more room than the program holds: a deep stack soon needs more.
    const std::uint64_t limite = memoriaEnUso(terminal.hijo()) + (256U << 10U);
    const rlimit limiteDelHijo{limite, limite};
    ASSERT_EQ(prlimit(terminal.hijo(), RLIMIT_AS, &limiteDelHijo, nullptr), 0);
    std::string linea;
    for (int i = 0; i < 1000; ++i) {
        linea += "1 ";
    }
    linea += "\n";
    for (int lineas = 0; terminal.leido().find(memoriaAgotada) == std::string::npos; ++lineas) {
        ASSERT_LT(lineas, 2000) << "memory never ran out";
        terminal.teclear(linea);
        terminal.leerDurante(5);
    }
    acabaConLaPausa(terminal);
}

// The limit that lets a program start but not finish is found first without
// a terminal, then used at one: the message, then the pause for a program
// that pauses, and never for the division.
struct SinMemoria {
    const char* nombre;
    Programa programa;
    std::string entrada;
    bool pausa;
};

void PrintTo(const SinMemoria& caso, std::ostream* os) {
    *os << caso.nombre << (caso.pausa ? " (pauses)" : " (never pauses)");
}

class SinMemoriaEnUnTerminal : public testing::TestWithParam<SinMemoria> {};

TEST_P(SinMemoriaEnUnTerminal, LoDiceYPausaSoloSiPausa) {
    if (sinLimiteDeMemoria()) {
        GTEST_SKIP() << sinLimite;
    }
    const SinMemoria& caso = GetParam();
    std::uint64_t limite = 1ULL << 20U;
    for (;; limite += 8ULL << 10U) {
        ASSERT_LT(limite, 256ULL << 20U) << "no limit let it start and not finish";
        pruebas::Opciones opciones;
        opciones.limiteMemoria = limite;
        const pruebas::Resultado resultado =
            pruebas::ejecutar(caso.programa, caso.entrada, opciones);
        ASSERT_NE(resultado.estado, 0) << "it ran to its end before memory ever ran out";
        if (resultado.estado == 1) {
            break;
        }
    }
    pruebas::TerminalDePrueba terminal;
    terminal.lanzar(pruebas::orden(caso.programa), limite);
    if (caso.pausa) {
        acabaConLaPausa(terminal);
        return;
    }
    ASSERT_TRUE(terminal.esperarTexto(memoriaAgotada));
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 1) << estado;
    EXPECT_EQ(terminal.leido().find(peticionTecla), std::string::npos) << "it paused";
}

const SinMemoria sinMemoria[] = {
    {"Estaticos1", Programa::ESTATICOS1, "", true},
    {"Estaticos2", Programa::ESTATICOS2, "", true},
    {"Division", Programa::DIVISION_EXCEPCIONES, "1 2 n", false},
};

INSTANTIATE_TEST_SUITE_P(Programas, SinMemoriaEnUnTerminal, testing::ValuesIn(sinMemoria),
                         pruebas::porSuNombre);

}  // namespace
