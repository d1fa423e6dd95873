#include "consola/pausa.hpp"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "apoyo/terminal.hpp"

namespace {

using pruebas::TerminalDePrueba;

constexpr std::string_view peticion = "Pulse una tecla para continuar...";

int pausarYSalir() {
    consola::pausar();
    return 0;
}

// The terminal while the pause waits: one key, no echo.
void esperaUnaTeclaSinEco(const TerminalDePrueba& terminal) {
    const termios durante = terminal.ajustes();
    EXPECT_EQ(durante.c_lflag & ICANON, 0U);
    EXPECT_EQ(durante.c_lflag & ECHO, 0U);
}

TEST(Pausa, EnUnTerminalEsperaUnaTeclaYDejaLosAjustesComoEstaban) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzar(pausarYSalir);
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    ASSERT_TRUE(terminal.sigueEsperando(200));
    esperaUnaTeclaSinEco(terminal);

    terminal.teclear("x");  // no Enter
    const int estado = terminal.esperarFin();
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));

    terminal.esperarTexto("\n", 1000);
    EXPECT_EQ(terminal.leido(), "Pulse una tecla para continuar...\r\n");  // the key is not echoed
}

TEST(Pausa, NoCuentaLasTeclasPulsadasAntesDePedirla) {
    TerminalDePrueba terminal;
    terminal.teclear("tecleado de antemano\n");
    ASSERT_TRUE(terminal.esperarTecleoEnCola());
    terminal.lanzar(pausarYSalir);
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    EXPECT_TRUE(terminal.sigueEsperando(300));
    terminal.teclear(" ");
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
}

// A signal that ends the program while it waits must not leave the terminal
// without echo; the signal still ends the program.
struct Interrupcion {
    const char* nombre;
    int senal;
    bool desdeElTeclado;  // Ctrl-C, typed; otherwise sent with kill()
};

void PrintTo(const Interrupcion& caso, std::ostream* os) { *os << caso.nombre; }

class PausaInterrumpida : public testing::TestWithParam<Interrupcion> {};

TEST_P(PausaInterrumpida, RestauraLosAjustesYTerminaPorLaSenal) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzar(pausarYSalir);
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    esperaUnaTeclaSinEco(terminal);

    if (GetParam().desdeElTeclado) {
        terminal.teclear("\x03");
    } else {
        kill(terminal.hijo(), GetParam().senal);
    }
    const int estado = terminal.esperarFin();
    ASSERT_TRUE(WIFSIGNALED(estado)) << estado;
    EXPECT_EQ(WTERMSIG(estado), GetParam().senal);
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
}

INSTANTIATE_TEST_SUITE_P(Senales, PausaInterrumpida,
                         testing::Values(Interrupcion{"CtrlC", SIGINT, true},
                                         Interrupcion{"Hangup", SIGHUP, false},
                                         Interrupcion{"Terminacion", SIGTERM, false}),
                         [](const auto& caso) { return std::string{caso.param.nombre}; });

TEST(Pausa, SinTerminalNiEsperaNiEscribe) {
    std::array<int, 2> entrada{};
    std::array<int, 2> salida{};
    ASSERT_EQ(pipe(entrada.data()), 0);
    ASSERT_EQ(pipe(salida.data()), 0);
    std::fflush(nullptr);
    const pid_t hijo = fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The write end of the input stays open: a pause that read would block.
        dup2(entrada[0], STDIN_FILENO);
        dup2(salida[1], STDOUT_FILENO);
        alarm(5);
        consola::pausar();
        _exit(0);
    }
    close(salida[1]);
    std::string escrito;
    std::array<char, 256> bloque{};
    for (ssize_t n = 0; (n = read(salida[0], bloque.data(), bloque.size())) > 0;) {
        escrito.append(bloque.data(), static_cast<std::size_t>(n));
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    close(entrada[0]);
    close(entrada[1]);
    close(salida[0]);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "it waited: " << estado;
    EXPECT_EQ(escrito, "");
}

}  // namespace
