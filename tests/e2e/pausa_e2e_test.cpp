// Which programs pause at the end of a run at a terminal, as a person at the
// keyboard sees it; the calculator's own cases are with its other tests.

#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>

#include "apoyo/terminal.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::Programa;

constexpr std::string_view peticionTecla = "Pulse una tecla para continuar...";

struct Caso {
    const char* nombre;
    Programa programa;
    std::string teclas;  // typed once the program has started
    bool pausa;
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

class PausaAlFinal : public testing::TestWithParam<Caso> {};

TEST_P(PausaAlFinal, SoloDondeElProgramaLaPide) {
    if (pruebas::programasDeWindows()) {
        GTEST_SKIP() << "a Windows console is not a pseudo-terminal";
    }
    const Caso& caso = GetParam();
    pruebas::TerminalDePrueba terminal;
    terminal.lanzar(pruebas::orden(caso.programa));
    terminal.teclear(caso.teclas);
    if (caso.pausa) {
        ASSERT_TRUE(terminal.esperarTexto(peticionTecla)) << terminal.leido();
        EXPECT_TRUE(terminal.sigueEsperando(200));
        terminal.teclear("x");
    }
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    terminal.esperarTexto(peticionTecla, 100);
    EXPECT_EQ(terminal.leido().find(peticionTecla) != std::string::npos, caso.pausa)
        << terminal.leido();
}

INSTANTIATE_TEST_SUITE_P(
    Programas, PausaAlFinal,
    testing::Values(Caso{"Estaticos1", Programa::estaticos1, "", true},
                    Caso{"Estaticos2", Programa::estaticos2, "", true},
                    Caso{"DivisionHastaLaN", Programa::divisionExcepciones, "10 4 n\n", false},
                    Caso{"DivisionHastaElFin", Programa::divisionExcepciones, "10 4\n\x04", false}),
    [](const auto& caso) { return std::string{caso.param.nombre}; });

}  // namespace
