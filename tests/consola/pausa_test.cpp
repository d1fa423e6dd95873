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

// Every signal whose default ends the program, not only the usual four.
INSTANTIATE_TEST_SUITE_P(Senales, PausaInterrumpida,
                         testing::Values(Interrupcion{"CtrlC", SIGINT, true},
                                         Interrupcion{"Hangup", SIGHUP, false},
                                         Interrupcion{"Terminacion", SIGTERM, false},
                                         Interrupcion{"Salir", SIGQUIT, false},
                                         Interrupcion{"TuberiaRota", SIGPIPE, false},
                                         Interrupcion{"Alarma", SIGALRM, false},
                                         Interrupcion{"Usuario1", SIGUSR1, false},
                                         Interrupcion{"Usuario2", SIGUSR2, false},
                                         Interrupcion{"AlarmaVirtual", SIGVTALRM, false},
                                         Interrupcion{"LimiteDeCpu", SIGXCPU, false},
                                         Interrupcion{"TiempoReal", SIGRTMIN + 2, false}),
                         [](const auto& caso) { return std::string{caso.param.nombre}; });

// Under nohup: a signal the user ignores stays ignored, during the pause and
// after it.
TEST(Pausa, UnaSenalIgnoradaSigueIgnorada) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzar([] {
        signal(SIGHUP, SIG_IGN);
        consola::pausar();
        struct sigaction despues {};
        sigaction(SIGHUP, nullptr, &despues);
        return despues.sa_handler == SIG_IGN ? 0 : 3;
    });
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    kill(terminal.hijo(), SIGHUP);
    EXPECT_TRUE(terminal.sigueEsperando(200));
    esperaUnaTeclaSinEco(terminal);

    terminal.teclear("x");
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
}

std::size_t vecesQueAparece(const std::string& texto, std::string_view parte) {
    std::size_t veces = 0;
    for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) {
        ++veces;
    }
    return veces;
}

// Job control: while stopped the terminal is the user's; continued in the
// foreground, the pause takes it again, asks again and still needs one key.
struct Detencion {
    const char* nombre;
    bool enPrimerPlano;  // started in the foreground and stopped by Ctrl-Z; or
                         // started in the background and stopped by reading
};

class PausaDetenida : public testing::TestWithParam<Detencion> {};

TEST_P(PausaDetenida, DevuelveLosAjustesYAlSeguirEsperaUnaTecla) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzarTrabajo(pausarYSalir, GetParam().enPrimerPlano);
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    if (GetParam().enPrimerPlano) {
        esperaUnaTeclaSinEco(terminal);
        terminal.teclear("\x1A");  // Ctrl-Z
    }
    ASSERT_TRUE(terminal.trabajoDetenido());
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));

    terminal.primerPlano();
    ASSERT_TRUE(terminal.esperarTexto(std::string{peticion} + std::string{peticion}))
        << terminal.leido();
    esperaUnaTeclaSinEco(terminal);
    EXPECT_TRUE(terminal.sigueEsperando(100));
    terminal.teclear("x");  // no Enter
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
    EXPECT_EQ(vecesQueAparece(terminal.leido(), peticion), 2U);
}

INSTANTIATE_TEST_SUITE_P(Trabajos, PausaDetenida,
                         testing::Values(Detencion{"CtrlZ", true},
                                         Detencion{"EnSegundoPlano", false}),
                         [](const auto& caso) { return std::string{caso.param.nombre}; });

// The pause waits only where someone can see it and answer: with standard
// input and standard output both at the terminal.
enum class Extremo { TERMINAL, TUBERIA, DEV_NULL };

struct Conexion {
    const char* nombre;
    Extremo entrada;
    Extremo salida;
};

class PausaSinPantalla : public testing::TestWithParam<Conexion> {};

TEST_P(PausaSinPantalla, NiEsperaNiEscribe) {
    // The write end of the input stays open: a pause that read from it would block.
    std::array<int, 2> entrada{};
    std::array<int, 2> salida{};
    ASSERT_EQ(pipe(entrada.data()), 0);
    ASSERT_EQ(pipe(salida.data()), 0);
    const Conexion conexion = GetParam();
    TerminalDePrueba terminal;
    terminal.lanzar([&] {
        if (conexion.entrada == Extremo::TUBERIA) {
            dup2(entrada[0], STDIN_FILENO);
        } else if (conexion.entrada == Extremo::DEV_NULL) {
            freopen("/dev/null", "r", stdin);
        }
        if (conexion.salida == Extremo::TUBERIA) {
            dup2(salida[1], STDOUT_FILENO);
        }
        consola::pausar();
        return 0;
    });
    const int estado = terminal.esperarFin(3000);
    close(salida[1]);
    std::string enTuberia;
    std::array<char, 256> bloque{};
    for (ssize_t n = 0; (n = read(salida[0], bloque.data(), bloque.size())) > 0;) {
        enTuberia.append(bloque.data(), static_cast<std::size_t>(n));
    }
    for (const int fd : {entrada[0], entrada[1], salida[0]}) {
        close(fd);
    }
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "it waited: " << estado;
    EXPECT_EQ(enTuberia, "");
    terminal.esperarTexto(peticion, 100);
    EXPECT_EQ(terminal.leido(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Conexiones, PausaSinPantalla,
    testing::Values(Conexion{"SalidaEnTuberia", Extremo::TERMINAL, Extremo::TUBERIA},
                    Conexion{"EntradaDeDevNull", Extremo::DEV_NULL, Extremo::TERMINAL},
                    Conexion{"SinTerminal", Extremo::TUBERIA, Extremo::TUBERIA}),
    [](const auto& caso) { return std::string{caso.param.nombre}; });

}  // namespace
