// At a terminal, as a person at the keyboard sees it: what is on screen
// before the program waits for input, and which runs end with a pause.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "apoyo/casos.hpp"
#include "apoyo/proceso.hpp"
#include "apoyo/terminal.hpp"
#include "apoyo/texto_esperado.hpp"
#include "e2e/animales.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::Programa;

constexpr std::string_view peticionTecla = "Pulse una tecla para continuar...";

using pruebas::enTerminal;

// The texts in UTF-8, as people read them.
struct Caso {
    const char* nombre;
    Programa programa;
    std::string pantalla;        // the end of what is on screen before anything is typed
    std::string teclas;          // then typed; each line is acted on at Enter
    std::string antesDeLaPausa;  // what the request follows; empty where there is no pause
    int estado;
};

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre << " (typing \"" << pruebas::legible(caso.teclas) << "\")";
}

const std::string prompt = "con 5.\n\n> ";  // the end of the calculator's banner

class PausaAlFinal : public testing::TestWithParam<Caso> {};

TEST_P(PausaAlFinal, SoloDondeElProgramaLaPide) {
    if (const char* porQue = pruebas::sinTerminal()) {
        GTEST_SKIP() << porQue;
    }
    const Caso& caso = GetParam();
    const bool pausa = !caso.antesDeLaPausa.empty();
    pruebas::TerminalDePrueba terminal;
    terminal.lanzar(pruebas::orden(caso.programa));
    ASSERT_TRUE(terminal.esperarTexto(enTerminal(caso.pantalla)));
    terminal.teclear(caso.teclas);
    if (pausa) {
        ASSERT_TRUE(
            terminal.esperarTexto(enTerminal(caso.antesDeLaPausa + std::string{peticionTecla})));
        EXPECT_TRUE(terminal.sigueEsperando(200));
        terminal.teclear("x");
    }
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == caso.estado) << estado;
    terminal.esperarTexto(peticionTecla, 100);
    EXPECT_EQ(terminal.leido().find(peticionTecla) != std::string::npos, pausa) << terminal.leido();
}

const Caso programas[] = {
    {"Estaticos1", Programa::ESTATICOS1, "", "", pruebas::listado(Programa::ESTATICOS1), 0},
    {"Estaticos2", Programa::ESTATICOS2, "", "", pruebas::listado(Programa::ESTATICOS2), 0},
    {"CalculadoraCalculaAlPulsarIntro", Programa::CALCULADORA_RPN, prompt, "12 5 + f\n", "17\n\n",
     0},
    {"CalculadoraConUnError", Programa::CALCULADORA_RPN, prompt, "1 0 /\n",
     "Error: no puedo dividir por cero.\n", 1},
    // Ctrl-D at the start of a line: the end of the input, the quiet end.
    {"CalculadoraHastaElFin", Programa::CALCULADORA_RPN, prompt, "12 5 +\n\x04", "", 0},
    // After characters, one Ctrl-D hands them over and a second ends the
    // input, which stays ended: nothing waits for a third.
    {"CalculadoraConDosCtrlD", Programa::CALCULADORA_RPN, prompt, "12\x04\x04", "", 0},
    {"DivisionHastaLaN", Programa::DIVISION_EXCEPCIONES, "en blanco: ", "10 4 n\n", "", 0},
    {"DivisionHastaElFin", Programa::DIVISION_EXCEPCIONES, "en blanco: ", "10 4\n\x04", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Programas, PausaAlFinal, testing::ValuesIn(programas),
                         pruebas::porSuNombre);

// setsid: a session of its own, whose input is a terminal that is not its
// controlling terminal, so nobody there can answer the pause key by key.
TEST(PausaAlFinal, EnUnaSesionSinTerminalNoEspera) {
    if (const char* porQue = pruebas::sinTerminal()) {
        GTEST_SKIP() << porQue;
    }
    std::vector<std::string> orden = pruebas::orden(Programa::ESTATICOS2);
    orden.insert(orden.begin(), {"setsid", "--wait"});
    pruebas::TerminalDePrueba terminal;
    terminal.lanzar(orden);
    const int estado = terminal.esperarFin(3000);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "it waited: " << estado;
    terminal.leerDurante(100);
    EXPECT_TRUE(terminal.leido().ends_with(enTerminal(pruebas::listado(Programa::ESTATICOS2))))
        << terminal.leido();
}

// Under Wine, a program at a terminal has a console, Wine's own, drawn on
// the terminal: the only place where the Windows build pauses. The request
// there is the command interpreter's, in its words (Wine's English ones), so
// a pause that wrote none, or none at all, fails here and nowhere else.
TEST(PausaAlFinal, EnLaConsolaDeWinePideUnaTecla) {
    if (!pruebas::programasDeWindows()) {
        GTEST_SKIP() << "the console is Windows'; the tests above hold the terminal's pause";
    }
    const std::string peticionDeWine = "Press any key to continue...";
    const std::vector<std::string> orden = pruebas::orden(Programa::ESTATICOS1);
    const pruebas::LineaDeOrden linea{orden};  // points into orden
    pruebas::TerminalDePrueba terminal;
    terminal.lanzar([&]() -> int {
        // Wine starts its desktop at the first key a console reads, and with
        // no display that takes it 10 s; a console needs no desktop. The C
        // locale keeps the interpreter's words the same everywhere.
        const char* dlls = std::getenv("WINEDLLOVERRIDES");
        const std::string sinEscritorio =
            std::string{dlls != nullptr ? dlls : ""} + ";explorer.exe=d";
        setenv("WINEDLLOVERRIDES", sinEscritorio.c_str(), 1);
        setenv("LC_ALL", "C", 1);
        linea.ejecutar();
    });
    ASSERT_TRUE(terminal.esperarTexto(peticionDeWine, 20000));
    EXPECT_LT(terminal.leido().find("Hay un animal."), terminal.leido().find(peticionDeWine))
        << "the pause came before the listing's end:\n"
        << pruebas::legible(terminal.leido());
    EXPECT_TRUE(terminal.sigueEsperando(200));
    terminal.teclear("x");
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
        << estado << "; the screen held:\n"
        << pruebas::legible(terminal.leido());
}

}  // namespace
