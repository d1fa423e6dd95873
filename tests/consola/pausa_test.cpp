#include "consola/pausa.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "apoyo/casos.hpp"
#include "apoyo/espera.hpp"
#include "apoyo/terminal.hpp"
#include "apoyo/texto_esperado.hpp"
#include "consola/principal.hpp"

namespace {

// In this test program the C library's tcsetattr() is this one, which can
// raise a signal right after a change of the terminal's mode has been made:
// the moment a signal from a person may arrive, held still, so that what
// the pause does then is tested every time and not by chance.
using TcsetattrDeLaBiblioteca = int (*)(int, int, const termios*);
// dlsym() can only give a function as a void*.
const auto tcsetattrDeLaBiblioteca =
    reinterpret_cast<TcsetattrDeLaBiblioteca>(  // NOLINT(*-reinterpret-cast)
        dlsym(RTLD_NEXT, "tcsetattr"));

int cambiosDeModo = 0;
// The signal raised right after each change, the first change's first; 0 for none.
using SenalesTrasLosCambios = std::array<int, 3>;
SenalesTrasLosCambios senalTrasElCambio{};
int cambioFallido = 0;  // the change that fails, as a terminal that has gone does; 0 for none
// The change that is held back until the terminal is in line mode again, as
// when another pause gives it back meanwhile; 0 for none.
int cambioRetenido = 0;

}  // namespace

// The C library's own names for the parameters are reserved to it.
extern "C" int tcsetattr(int fd, int cuando,  // NOLINT(*-inconsistent-declaration-parameter-name)
                         const termios* ajustes) {
    if (++cambiosDeModo == cambioFallido) {
        errno = EIO;
        return -1;
    }
    if (cambiosDeModo == cambioRetenido) {
        pruebas::esperarHasta(5000, [fd] {
            termios ahora{};
            return tcgetattr(fd, &ahora) == 0 && (ahora.c_lflag & ICANON) != 0;
        });
    }
    const int resultado = tcsetattrDeLaBiblioteca(fd, cuando, ajustes);
    const auto cambio = static_cast<std::size_t>(cambiosDeModo - 1);
    if (resultado == 0 && cambio < senalTrasElCambio.size() && senalTrasElCambio[cambio] != 0) {
        raise(senalTrasElCambio[cambio]);
    }
    return resultado;
}

namespace {

// And its write() is this one, which can write only the first bytes of a
// text, as a write that a signal interrupts does.
using WriteDeLaBiblioteca = ssize_t (*)(int, const void*, size_t);
const auto writeDeLaBiblioteca =
    reinterpret_cast<WriteDeLaBiblioteca>(dlsym(RTLD_NEXT, "write"));  // NOLINT(*-reinterpret-cast)

std::size_t escrituraCortadaA = 0;  // the next longer write writes only so many bytes; 0 for none

}  // namespace

// The C library's own names for the parameters are reserved to it.
// NOLINTNEXTLINE(*-inconsistent-declaration-parameter-name)
extern "C" ssize_t write(int fd, const void* datos, size_t cuantos) {
    if (escrituraCortadaA != 0 && cuantos > escrituraCortadaA) {
        cuantos = escrituraCortadaA;
        escrituraCortadaA = 0;
    }
    return writeDeLaBiblioteca(fd, datos, cuantos);
}

namespace {

using pruebas::TerminalDePrueba;

constexpr std::string_view peticion = "Pulse una tecla para continuar...";

int pausarYSalir() { return consola::pausar() == consola::Pausa::HECHA ? 0 : 1; }

// The terminal while the pause waits: one key, no echo, no flow control.
void esperaUnaTeclaSinEco(const TerminalDePrueba& terminal) {
    const termios durante = terminal.ajustes();
    EXPECT_EQ(durante.c_lflag & ICANON, 0U);
    EXPECT_EQ(durante.c_lflag & ECHO, 0U);
    EXPECT_EQ(durante.c_iflag & IXON, 0U);
    EXPECT_EQ(durante.c_cc[VMIN], 1);
    EXPECT_EQ(durante.c_cc[VTIME], 0);
}

std::size_t vecesQueAparece(const std::string& texto, std::string_view parte) {
    std::size_t veces = 0;
    for (std::size_t i = texto.find(parte); i != std::string::npos; i = texto.find(parte, i + 1)) {
        ++veces;
    }
    return veces;
}

std::string repetida(std::string_view texto, std::size_t veces) {
    std::string repeticion;
    for (std::size_t i = 0; i < veces; ++i) {
        repeticion += texto;
    }
    return repeticion;
}

// The pause at a terminal, in the ways a program may come to it: it asks,
// waits for one key without echo and without Enter, and leaves the
// terminal's settings and its input as they were.
struct Espera {
    const char* nombre;
    int (*tarea)();            // runs the pause, in the child
    int senalDuranteLaEspera;  // sent while it waits; 0 for none
    std::string tecla;
    void (*ajustar)(termios&) = nullptr;  // how the user set the terminal before; null for as it is
};

void PrintTo(const Espera& espera, std::ostream* os) {
    *os << espera.nombre << " (key \"" << pruebas::legible(espera.tecla) << "\", signal "
        << espera.senalDuranteLaEspera << ")";
}

// A terminal that a program before us left non-blocking.
int pausarSinBloqueo() {
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    return pausarYSalir();
}

// As a program started from a script is: not its process group's leader.
int pausarEnUnHijo() {
    const pid_t hijo = fork();
    if (hijo == 0) {
        _exit(pausarYSalir());
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 100 + WTERMSIG(estado);
}

// A request cut short: the rest of it follows.
int pausarConLaPeticionCortada() {
    escrituraCortadaA = 10;
    return pausarYSalir();
}

class PausaEnUnTerminal : public testing::TestWithParam<Espera> {};

TEST_P(PausaEnUnTerminal, EsperaUnaTeclaYDejaElTerminalComoEstaba) {
    const Espera& espera = GetParam();
    TerminalDePrueba terminal;
    if (espera.ajustar != nullptr) {
        termios delUsuario = terminal.ajustes();
        espera.ajustar(delUsuario);
        terminal.ponerAjustes(delUsuario);
    }
    const termios antes = terminal.ajustes();
    terminal.lanzar(espera.tarea);
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    if (espera.senalDuranteLaEspera != 0) {
        kill(terminal.hijo(), espera.senalDuranteLaEspera);
    }
    ASSERT_TRUE(terminal.sigueEsperando(200));
    esperaUnaTeclaSinEco(terminal);

    terminal.teclear(espera.tecla);  // no Enter
    const int estado = terminal.esperarFin();
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
    EXPECT_EQ(terminal.tecleoPendiente(), 0) << "what the key sent was left for the shell";

    terminal.esperarTexto("\n", 1000);
    EXPECT_EQ(terminal.leido(), "Pulse una tecla para continuar...\r\n");  // the key is not echoed
}

// stty -ixon, as many users have it for Ctrl-S in their shell.
void sinControlDeFlujo(termios& ajustes) { ajustes.c_iflag &= ~static_cast<tcflag_t>(IXON); }

// stty -echo, as for a password, which is not the pause's to turn on.
void sinEco(termios& ajustes) { ajustes.c_lflag &= ~static_cast<tcflag_t>(ECHO); }

// A line mode whose VMIN and VTIME, unused there, are not the wait's.
void otrosVminYVtime(termios& ajustes) {
    ajustes.c_cc[VMIN] = 2;
    ajustes.c_cc[VTIME] = 3;
}

// As a program that polls the keyboard left it: every flag of the wait's
// mode, but a read that returns at once.
void enCrudoSinEspera(termios& ajustes) {
    ajustes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
    ajustes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    ajustes.c_cc[VMIN] = 0;
    ajustes.c_cc[VTIME] = 0;
}

const Espera esperas[] = {
    {"UnaTecla", pausarYSalir, 0, "x"},
    // An arrow sends three bytes; the rest of it must not reach the shell.
    {"UnaFlecha", pausarYSalir, 0, "\x1B[A"},
    {"TerminalSinBloqueo", pausarSinBloqueo, 0, "x"},
    {"FueraDelLiderDelGrupo", pausarEnUnHijo, 0, "x"},
    // Resizing the window is no reason to stop waiting.
    {"AlRedimensionar", pausarYSalir, SIGWINCH, "x"},
    // A signal that does not follow a stop changes nothing that shows.
    {"AlContinuarSinDetenerse", pausarYSalir, SIGCONT, "x"},
    // The keys that would send a signal are keys like any other.
    {"CtrlC", pausarYSalir, 0, "\x03"},
    {"CtrlZ", pausarYSalir, 0, "\x1A"},
    {"CtrlBarraInvertida", pausarYSalir, 0, "\x1C"},
    // Nor do those of flow control stop the output, or wait to be let go.
    {"CtrlS", pausarYSalir, 0, "\x13"},
    {"CtrlQ", pausarYSalir, 0, "\x11"},
    // A child that ends is no reason either, as in sleep 1 & exec estaticos1.
    {"AlAcabarUnHijo", pausarYSalir, SIGCHLD, "x"},
    {"ConLaPeticionCortada", pausarConLaPeticionCortada, 0, "x"},
    // The user's own settings before the pause: each given back as it was.
    {"SinControlDeFlujo", pausarYSalir, 0, "x", sinControlDeFlujo},
    {"SinEco", pausarYSalir, 0, "x", sinEco},
    {"ConOtrosVminYVtime", pausarYSalir, 0, "x", otrosVminYVtime},
    {"EnCrudoSinEspera", pausarYSalir, 0, "x", enCrudoSinEspera},
};

INSTANTIATE_TEST_SUITE_P(Esperas, PausaEnUnTerminal, testing::ValuesIn(esperas),
                         pruebas::porSuNombre);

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

// A signal from outside that ends the program while it waits must not leave
// the terminal without echo; the signal still ends the program.
struct Interrupcion {
    const char* nombre;
    int senal;
};

void PrintTo(const Interrupcion& caso, std::ostream* os) {
    *os << caso.nombre << " (signal " << caso.senal << ")";
}

class PausaInterrumpida : public testing::TestWithParam<Interrupcion> {};

TEST_P(PausaInterrumpida, RestauraLosAjustesYTerminaPorLaSenal) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzar(pausarYSalir);
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    esperaUnaTeclaSinEco(terminal);

    kill(terminal.hijo(), GetParam().senal);
    const int estado = terminal.esperarFin();
    ASSERT_TRUE(WIFSIGNALED(estado)) << estado;
    EXPECT_EQ(WTERMSIG(estado), GetParam().senal);
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
}

// Every signal whose default ends the program, not only the usual four.
const Interrupcion interrupciones[] = {
    {"Interrupcion", SIGINT}, {"Hangup", SIGHUP},       {"Terminacion", SIGTERM},
    {"Salir", SIGQUIT},       {"TuberiaRota", SIGPIPE}, {"Alarma", SIGALRM},
    {"Usuario1", SIGUSR1},    {"Usuario2", SIGUSR2},    {"AlarmaVirtual", SIGVTALRM},
    {"LimiteDeCpu", SIGXCPU},
};

INSTANTIATE_TEST_SUITE_P(Senales, PausaInterrumpida, testing::ValuesIn(interrupciones),
                         pruebas::porSuNombre);

// Not a constant, so not in the table above.
INSTANTIATE_TEST_SUITE_P(SenalesDeTiempoReal, PausaInterrumpida,
                         testing::Values(Interrupcion{"TiempoReal", SIGRTMIN + 2}),
                         pruebas::porSuNombre);

// The terminal's output stopped (stty stop, tcflow) before the request: its
// write waits, and a kill still ends the program, the terminal given back.
TEST(Pausa, UnaPeticionQueNoSaleNoImpideTerminar) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzar([] {
        tcflow(STDOUT_FILENO, TCOOFF);
        return pausarYSalir();
    });
    ASSERT_TRUE(terminal.sigueEsperando(200));
    kill(terminal.hijo(), SIGTERM);
    const int estado = terminal.esperarFin(3000);
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM) << estado;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
}

// Every signal's disposition is, after the pause, what it was before it: a
// signal the user ignores, as under nohup, stays ignored during the pause
// and after it, and a Ctrl-Z after the pause finds the user's own handling.
TEST(Pausa, LasSenalesQuedanComoEstaban) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzar([] {
        signal(SIGHUP, SIG_IGN);
        std::vector<struct sigaction> previas(static_cast<std::size_t>(NSIG));
        for (int senal = 1; senal < NSIG; ++senal) {
            sigaction(senal, nullptr, &previas[static_cast<std::size_t>(senal)]);
        }
        static_cast<void>(consola::pausar());
        for (int senal = 1; senal < NSIG; ++senal) {
            struct sigaction despues {};
            sigaction(senal, nullptr, &despues);
            if (despues.sa_handler != previas[static_cast<std::size_t>(senal)].sa_handler) {
                return 10 + senal;  // this signal's disposition was left changed
            }
        }
        return 0;
    });
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    kill(terminal.hijo(), SIGHUP);
    EXPECT_TRUE(terminal.sigueEsperando(200));
    esperaUnaTeclaSinEco(terminal);

    terminal.teclear("x");
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
        << "status " << estado << ": the disposition of signal " << WEXITSTATUS(estado) - 10
        << " was left changed";
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
}

// Job control, with stops from outside (the keyboard sends none while the
// pause waits): while stopped the terminal is the user's; continued in the
// foreground, however it was stopped, the pause takes it again, asks again
// and still needs one key; in the background it touches nothing of the
// shell's.
enum class Paso {
    SIGTSTP_,         // kill -TSTP
    SIGTTOU_,         // sent, as to a background job that touches the terminal's settings
    SE_DETIENE_SOLO,  // started in the background, it writes nothing and stops when it reads
    // kill -STOP, which no program can catch: the shell then puts its line
    // editor's settings on the terminal, and the user types at it.
    SIGSTOP_,
    // fg: the shell takes its line editor's settings off the terminal, as
    // bash does before it runs a command, and continues the job. (dash has
    // no line editor, and leaves the terminal as the job had it.)
    FG,
    BG,  // continued in the background: it writes nothing, and stops again at its read
};

struct Detencion {
    const char* nombre;
    bool enPrimerPlano;  // where the job starts
    std::vector<Paso> pasos;
};

void PrintTo(const Detencion& caso, std::ostream* os) {
    *os << caso.nombre << " (" << caso.pasos.size() << " steps, started in the "
        << (caso.enPrimerPlano ? "foreground)" : "background)");
}

// A shell's line editor, as bash's: no echo, no line of its own, and no
// flow control; not the pause's mode, which takes the keyboard's signals off.
termios ajustesDelShell(termios ajustes) {
    ajustes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    ajustes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    ajustes.c_cc[VMIN] = 1;
    ajustes.c_cc[VTIME] = 0;
    return ajustes;
}

class PausaDetenida : public testing::TestWithParam<Detencion> {};

TEST_P(PausaDetenida, DevuelveLosAjustesYAlSeguirEsperaUnaTecla) {
    const Detencion& caso = GetParam();
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    termios delShell = antes;  // what the terminal holds while the job is stopped
    terminal.lanzarTrabajo(pausarYSalir, caso.enPrimerPlano);
    // In the background nobody sees a request, nor types its key: it waits for the foreground.
    std::size_t peticiones = caso.enPrimerPlano ? 1 : 0;
    if (caso.enPrimerPlano) {
        ASSERT_TRUE(terminal.esperarTexto(peticion));
    }
    for (const Paso paso : caso.pasos) {
        switch (paso) {
            case Paso::SIGTSTP_:
            case Paso::SIGTTOU_:
                esperaUnaTeclaSinEco(terminal);
                terminal.senalAlTrabajo(paso == Paso::SIGTSTP_ ? SIGTSTP : SIGTTOU);
                [[fallthrough]];
            case Paso::SE_DETIENE_SOLO:
                ASSERT_TRUE(terminal.trabajoDetenido());
                terminal.leerDurante(100);
                EXPECT_EQ(vecesQueAparece(terminal.leido(), peticion), peticiones);
                delShell = antes;
                EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
                break;
            case Paso::SIGSTOP_:
                terminal.senalAlTrabajo(SIGSTOP);
                ASSERT_TRUE(terminal.trabajoDetenido());
                delShell = ajustesDelShell(antes);
                terminal.ponerAjustes(delShell);
                terminal.teclear("ls");
                ASSERT_TRUE(terminal.esperarTecleoEnCola());
                break;
            case Paso::BG: {
                const std::string hastaAhora = terminal.leido();
                const int tecleado = terminal.tecleoPendiente();
                terminal.segundoPlano();
                terminal.leerDurante(200);
                ASSERT_TRUE(terminal.trabajoDetenido());
                EXPECT_EQ(terminal.leido(), hastaAhora) << "it wrote in the background";
                EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), delShell))
                    << "it set the shell's terminal from the background";
                EXPECT_EQ(terminal.tecleoPendiente(), tecleado)
                    << "it dropped what the user typed at the shell";
                break;
            }
            case Paso::FG:
                terminal.ponerAjustes(antes);
                delShell = antes;
                terminal.primerPlano();
                ++peticiones;
                ASSERT_TRUE(terminal.esperarTexto(repetida(peticion, peticiones)));
                esperaUnaTeclaSinEco(terminal);
                EXPECT_TRUE(terminal.sigueEsperando(100));
                break;
        }
    }
    terminal.teclear("x");  // no Enter
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
    EXPECT_EQ(vecesQueAparece(terminal.leido(), peticion), peticiones);
}

const Detencion detenciones[] = {
    {"Sigtstp", true, {Paso::SIGTSTP_, Paso::FG}},
    {"EnSegundoPlano", false, {Paso::SE_DETIENE_SOLO, Paso::FG}},
    {"Sigttou", true, {Paso::SIGTTOU_, Paso::FG}},
    {"SigtstpYBg", true, {Paso::SIGTSTP_, Paso::BG, Paso::FG}},
    {"DosVecesSigtstp", true, {Paso::SIGTSTP_, Paso::FG, Paso::SIGTSTP_, Paso::FG}},
    {"SigstopYFg", true, {Paso::SIGSTOP_, Paso::FG}},
    {"SigstopYBg", true, {Paso::SIGSTOP_, Paso::BG, Paso::FG}},
};

INSTANTIATE_TEST_SUITE_P(Trabajos, PausaDetenida, testing::ValuesIn(detenciones),
                         pruebas::porSuNombre);

// A signal at the very moment the pause changes the terminal's mode, held
// there by the tcsetattr() above: the first change takes the single-key
// mode, and after a stop, the third takes it again. An end finds the user's
// settings given back; a stop finds them too, and continued, the pause asks
// once.
struct SenalAlCambiar {
    const char* nombre;
    SenalesTrasLosCambios senales;
    bool termina;  // whether the last of them ends the program
};

void PrintTo(const SenalAlCambiar& caso, std::ostream* os) {
    *os << caso.nombre << " (signals " << caso.senales[0] << ", " << caso.senales[1] << ", "
        << caso.senales[2] << " after the changes of mode)";
}

class PausaAlCambiarElModo : public testing::TestWithParam<SenalAlCambiar> {};

TEST_P(PausaAlCambiarElModo, DevuelveLosAjustesYPideUnaVez) {
    const SenalAlCambiar& caso = GetParam();
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzarTrabajo(
        [&caso] {
            senalTrasElCambio = caso.senales;
            return pausarYSalir();
        },
        true);
    if (caso.senales[0] == SIGTSTP) {
        ASSERT_TRUE(terminal.trabajoDetenido());
        EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
        terminal.primerPlano();
    }
    if (!caso.termina) {
        ASSERT_TRUE(terminal.esperarTexto(peticion));
        esperaUnaTeclaSinEco(terminal);
        terminal.teclear("x");
    }
    const int estado = terminal.esperarFin();
    if (caso.termina) {
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM) << estado;
    } else {
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
        terminal.leerDurante(100);
        EXPECT_EQ(vecesQueAparece(terminal.leido(), peticion), 1U);
    }
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
}

const SenalAlCambiar senalesAlCambiar[] = {
    {"UnaTerminacionAlTomarlo", {SIGTERM}, true},
    {"UnaDetencionAlTomarlo", {SIGTSTP}, false},
    // The end waits until the handler has taken the mode again, and finds it to give back.
    {"UnaTerminacionAlRetomarlo", {SIGTSTP, 0, SIGTERM}, true},
};

INSTANTIATE_TEST_SUITE_P(PausaSinCarreras, PausaAlCambiarElModo,
                         testing::ValuesIn(senalesAlCambiar), pruebas::porSuNombre);

// A stop just after the key, while the settings are given back: the program
// stops with the user's settings, and continued, ends without taking the
// terminal again.
TEST(PausaSinCarreras, UnaDetencionAlDevolverElTerminalNoLoVuelveATomar) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzarTrabajo(
        [] {
            senalTrasElCambio = {0, SIGTSTP};
            return pausarYSalir();
        },
        true);
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    terminal.teclear("x");
    ASSERT_TRUE(terminal.trabajoDetenido());
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
    terminal.primerPlano();
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
    EXPECT_EQ(vecesQueAparece(terminal.leido(), peticion), 1U);
}

// Two programs pausing on one terminal, as in estaticos1 >/dev/tty |
// estaticos2 </dev/tty: the second begins once the first has taken the
// terminal, and finds it in the pause's mode already. Its change of mode
// numbered retenido is held back (0 for none). The status is both's.
int dosPausas(int retenido) {
    const pid_t primera = fork();
    if (primera == 0) {
        _exit(pausarYSalir());
    }
    pruebas::esperarHasta(5000, [] {
        termios ahora{};
        return tcgetattr(STDIN_FILENO, &ahora) == 0 && (ahora.c_lflag & ICANON) == 0;
    });
    cambioRetenido = retenido;
    const int segunda = pausarYSalir();
    int estado = 0;
    waitpid(primera, &estado, 0);
    return segunda + (WIFEXITED(estado) ? WEXITSTATUS(estado) : 100);
}

// Once both ask, a key for one and a line for the other, which may wait in
// line mode: both end, and the terminal is as the user had it.
void ambasAcabanYLoDejanComoEstaba(TerminalDePrueba& terminal, const termios& antes) {
    ASSERT_TRUE(terminal.esperarTexto(repetida(peticion, 2)));
    terminal.leerDurante(200);
    terminal.teclear("b\n");
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes))
        << "the terminal was left in the pause's mode";
}

// Whichever gets the first key, the terminal ends as the user had it.
TEST(Pausa, DosPausasEnUnTerminalLoDejanComoEstaba) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzar([] { return dosPausas(0); });
    ASSERT_TRUE(terminal.esperarTexto(repetida(peticion, 2)));
    terminal.teclear("a");
    ambasAcabanYLoDejanComoEstaba(terminal, antes);
}

// The race of two pauses: the second reads the terminal while the first
// holds it, and its own change is held back until the first has given it
// back. A terminal already in the pause's mode is not the second's to set or
// give back, so it does not write the first one's mode back at the end.
TEST(PausaSinCarreras, UnaSegundaPausaNoDevuelveElModoDeLaPrimera) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzar([] { return dosPausas(1); });
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    terminal.leerDurante(300);  // the second is on its way by now
    terminal.teclear("a");
    ambasAcabanYLoDejanComoEstaba(terminal, antes);
}

// Another program on the same terminal changes settings that the pause never
// touches while it waits, a local flag and an input flag, as stty tostop
// ixany would: the pause gives back what it changed, and the other
// program's changes stay.
TEST(Pausa, LoQueOtroProgramaCambiaQuedaCambiado) {
    TerminalDePrueba terminal;
    termios esperados = terminal.ajustes();
    terminal.lanzar(pausarYSalir);
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    termios cambiados = terminal.ajustes();
    cambiados.c_lflag |= TOSTOP;
    cambiados.c_iflag |= IXANY;
    terminal.ponerAjustes(cambiados);
    terminal.teclear("x");
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    esperados.c_lflag |= TOSTOP;
    esperados.c_iflag |= IXANY;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), esperados))
        << "lflag " << std::hex << terminal.ajustes().c_lflag << ", iflag "
        << terminal.ajustes().c_iflag;
}

// A job whose parent has gone is orphaned, and the system drops the stops
// sent to it. Here the pause's process is one, foreground on the terminal,
// and it sends itself SIGTSTP right after taking the mode: the pause gives
// the terminal back for the stop that never comes, and must take its mode
// again. Its status comes back through a pipe, since it is nobody's child.
int pausarEnUnTrabajoHuerfano() {
    std::array<int, 2> fin{};
    if (pipe(fin.data()) != 0) {
        return 120;
    }
    const pid_t padre = fork();
    if (padre == 0) {
        setpgid(0, 0);
        signal(SIGTTOU, SIG_IGN);  // to take the foreground from the background
        tcsetpgrp(STDIN_FILENO, getpgrp());
        signal(SIGTTOU, SIG_DFL);
        const pid_t yo = getpid();
        if (fork() == 0) {
            pruebas::esperarHasta(5000, [yo] { return getppid() != yo; });
            senalTrasElCambio = {SIGTSTP};
            const char estado = static_cast<char>(pausarYSalir());
            static_cast<void>(write(fin[1], &estado, 1));
        }
        _exit(0);
    }
    close(fin[1]);
    waitpid(padre, nullptr, 0);
    char estado = 121;
    static_cast<void>(read(fin[0], &estado, 1));
    return estado;
}

TEST(PausaSinCarreras, TrasUnaDetencionQueNoLlegaVuelveAEsperarUnaTecla) {
    TerminalDePrueba terminal;
    const termios antes = terminal.ajustes();
    terminal.lanzar(pausarEnUnTrabajoHuerfano);
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    terminal.leerDurante(200);
    esperaUnaTeclaSinEco(terminal);
    terminal.teclear("x");
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    EXPECT_TRUE(pruebas::mismosAjustes(terminal.ajustes(), antes));
}

// What the pause cannot do is said, with status 1: a request it could not
// write, a terminal it could not give back. A mode it could not set means
// no wait at all, since the key would echo and need Enter.
struct FalloDeLaPausa {
    const char* nombre;
    int cambioFallido;  // which change of mode fails; 0 for none
    bool salidaFallida;
    int estado;
    bool espera;
    std::string mensaje;
};

void PrintTo(const FalloDeLaPausa& caso, std::ostream* os) {
    *os << caso.nombre << " (failed change of mode " << caso.cambioFallido << ", failed write "
        << caso.salidaFallida << ")";
}

class PausaQueFalla : public testing::TestWithParam<FalloDeLaPausa> {};

TEST_P(PausaQueFalla, LoDiceYNoEsperaEnVano) {
    const FalloDeLaPausa& caso = GetParam();
    TerminalDePrueba terminal;
    terminal.lanzar([&] {
        cambioFallido = caso.cambioFallido;
        if (caso.salidaFallida) {
            // The terminal still, but opened for reading only: no write succeeds.
            dup2(open(terminal.nombre().c_str(), O_RDONLY | O_NOCTTY), STDOUT_FILENO);
        }
        return consola::principal(
            [](std::istream&, std::ostream&, std::ostream&) {
                return consola::Desenlace{.estado = 0, .pausa = true};
            },
            consola::TrasUnFallo::PAUSA);
    });
    if (caso.espera) {
        ASSERT_TRUE(terminal.esperarTexto(peticion));
        EXPECT_TRUE(terminal.sigueEsperando(200));
        terminal.teclear("x");
    }
    const int estado = terminal.esperarFin(3000);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == caso.estado) << estado;
    terminal.leerDurante(100);
    EXPECT_EQ(terminal.leido(),
              std::string{caso.espera ? "Pulse una tecla para continuar..." : ""} + caso.mensaje);
    // What a failed giving back left behind is the test's to undo.
    termios ajustes = terminal.ajustes();
    ajustes.c_lflag |= ICANON | ECHO;
    terminal.ponerAjustes(ajustes);
}

const FalloDeLaPausa fallosDeLaPausa[] = {
    {"NoSePuedePonerElModo", 1, false, 0, false, ""},
    {"NoSePuedeDevolverElTerminal", 2, false, 1, true,
     "Error: no se pudo restaurar el terminal.\r\n"},
    {"NoSePuedeEscribirLaPeticion", 0, true, 1, false, "Error: no se pudo escribir la salida.\r\n"},
};

INSTANTIATE_TEST_SUITE_P(Fallos, PausaQueFalla, testing::ValuesIn(fallosDeLaPausa),
                         pruebas::porSuNombre);

// With the hang-up ignored, the terminal closed while the pause waits: the
// line feed after it cannot be written, and that is a failure.
TEST(Pausa, UnTerminalQueSeCierraEsUnaSalidaPerdida) {
    TerminalDePrueba terminal;
    terminal.lanzar([] {
        signal(SIGHUP, SIG_IGN);
        return consola::principal(
            [](std::istream&, std::ostream&, std::ostream&) {
                return consola::Desenlace{.estado = 0, .pausa = true};
            },
            consola::TrasUnFallo::PAUSA);
    });
    ASSERT_TRUE(terminal.esperarTexto(peticion));
    terminal.colgar();
    const int estado = terminal.esperarFin();
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 1) << estado;
}

// The pause waits only where someone can see it and answer: with standard
// input and standard output both at the terminal that is the program's own.
enum class Extremo { TERMINAL, TUBERIA, DEV_NULL, OTRO_TERMINAL };

struct Conexion {
    const char* nombre;
    Extremo entrada;
    Extremo salida;
};

void PrintTo(const Conexion& caso, std::ostream* os) {
    *os << caso.nombre << " (input " << static_cast<int>(caso.entrada) << ", output "
        << static_cast<int>(caso.salida) << ")";
}

class PausaSinPantalla : public testing::TestWithParam<Conexion> {};

TEST_P(PausaSinPantalla, NiEsperaNiEscribe) {
    // The write end of the input stays open: a pause that read from it would block.
    std::array<int, 2> entrada{};
    std::array<int, 2> salida{};
    ASSERT_EQ(pipe(entrada.data()), 0);
    ASSERT_EQ(pipe(salida.data()), 0);
    const Conexion conexion = GetParam();
    TerminalDePrueba terminal;
    const TerminalDePrueba otro;  // a terminal, but not the program's
    terminal.lanzar([&] {
        if (conexion.entrada == Extremo::TUBERIA) {
            dup2(entrada[0], STDIN_FILENO);
        } else if (conexion.entrada == Extremo::DEV_NULL) {
            dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
        } else if (conexion.entrada == Extremo::OTRO_TERMINAL) {
            dup2(open(otro.nombre().c_str(), O_RDWR | O_NOCTTY), STDIN_FILENO);
        }
        if (conexion.salida == Extremo::TUBERIA) {
            dup2(salida[1], STDOUT_FILENO);
        } else if (conexion.salida == Extremo::OTRO_TERMINAL) {
            dup2(open(otro.nombre().c_str(), O_RDWR | O_NOCTTY), STDOUT_FILENO);
        }
        static_cast<void>(consola::pausar());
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
    terminal.leerDurante(100);
    EXPECT_EQ(terminal.leido(), "");
}

const Conexion conexiones[] = {
    {"SalidaEnTuberia", Extremo::TERMINAL, Extremo::TUBERIA},
    {"EntradaDeDevNull", Extremo::DEV_NULL, Extremo::TERMINAL},
    {"SinTerminal", Extremo::TUBERIA, Extremo::TUBERIA},
    // setsid, or input from another window: its keys cannot be had one at a time.
    {"EntradaDeOtroTerminal", Extremo::OTRO_TERMINAL, Extremo::TERMINAL},
    // The request would show in another window, where nobody waits to press the key.
    {"SalidaAOtroTerminal", Extremo::TERMINAL, Extremo::OTRO_TERMINAL},
};

INSTANTIATE_TEST_SUITE_P(Conexiones, PausaSinPantalla, testing::ValuesIn(conexiones),
                         pruebas::porSuNombre);

}  // namespace
