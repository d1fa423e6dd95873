#include "consola/pausa.hpp"

#include "consola/flujos.hpp"

#if defined(_WIN32) || defined(__EMSCRIPTEN__) || defined(__wasi__)

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#endif

namespace consola {

#ifdef _WIN32

namespace {

// Whether the standard handle is the console: _isatty() says yes to any
// character device, NUL among them, where nobody reads or types.
bool esLaConsola(DWORD cual) {
    DWORD modo = 0;
    return GetConsoleMode(GetStdHandle(cual), &modo) != 0;
}

}  // namespace

#endif

// Windows has the command interpreter's "pause": like the program's users,
// we rely only on its returning after a key. It reads its key from standard
// input, whatever that is, so it runs only at the console, where someone
// sees the request: from a file it would take a character of what the
// program leaves for the next reader. A page in a browser stays open by
// itself, and has no terminal to set; nor has WASI, where the exercises'
// page runs the learner's build, its input a case's text.
Pausa pausar() {
#ifdef _WIN32
    if (esLaConsola(STD_INPUT_HANDLE) && esLaConsola(STD_OUTPUT_HANDLE)) {
        static_cast<void>(std::system("pause"));
    }
#endif
    return Pausa::HECHA;
}

}  // namespace consola

#else

#include <cerrno>
#include <csignal>
#include <string_view>

#include <termios.h>
#include <unistd.h>

namespace consola {

namespace {

// While it waits: no line to edit, no echo, no signal from the keyboard and
// no flow control, so that Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q are keys like
// any other. The local flags, and the input flags.
constexpr tcflag_t modoDeEspera = ICANON | ECHO | ISIG;
constexpr tcflag_t entradaDeEspera = IXON;

// Shared with the signal handlers, which call only async-signal-safe
// functions.
termios previo{};                                // the terminal as the pause found it
volatile std::sig_atomic_t tomado = 0;           // whether the pause has changed it since
volatile std::sig_atomic_t sinDevolver = 0;      // whether giving the terminal back failed
volatile std::sig_atomic_t peticionPerdida = 0;  // whether writing the request failed
volatile std::sig_atomic_t pedida = 0;           // whether the request was written
struct sigaction previas[NSIG] {};

// Only the foreground job may set the terminal: in the background it is the shell's.
bool enPrimerPlano() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

enum class Modo { PUESTO, YA_ESTABA, IMPOSIBLE };

// Puts the terminal into the mode of the wait, from what it holds now; one
// already in it, as another pause left it, is not ours to set or give back.
// Flushing drops the keys typed ahead, which must not count.
Modo tomarModo() {
    termios ajustes{};
    if (!enPrimerPlano() || tcgetattr(STDIN_FILENO, &ajustes) != 0) {
        return Modo::IMPOSIBLE;
    }
    const termios encontrado = ajustes;
    ajustes.c_lflag &= ~modoDeEspera;
    ajustes.c_iflag &= ~entradaDeEspera;
    ajustes.c_cc[VMIN] = 1;
    ajustes.c_cc[VTIME] = 0;
    if (ajustes.c_lflag == encontrado.c_lflag && ajustes.c_iflag == encontrado.c_iflag &&
        ajustes.c_cc[VMIN] == encontrado.c_cc[VMIN] &&
        ajustes.c_cc[VTIME] == encontrado.c_cc[VTIME]) {
        return Modo::YA_ESTABA;
    }
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &ajustes) != 0) {
        return Modo::IMPOSIBLE;
    }
    previo = encontrado;
    tomado = 1;
    return Modo::PUESTO;
}

// Gives back the flags that tomarModo() cleared, and VMIN and VTIME, and
// only those: whatever another program changed meanwhile stays as it left
// it. In the background there is nothing left to give: the shell has set the
// terminal since. Flushing drops the rest of a key that sends several bytes.
void devolverModo() {
    termios ajustes{};
    if (tomado != 0 && enPrimerPlano()) {
        const bool leidos = tcgetattr(STDIN_FILENO, &ajustes) == 0;
        ajustes.c_lflag |= previo.c_lflag & modoDeEspera;
        ajustes.c_iflag |= previo.c_iflag & entradaDeEspera;
        ajustes.c_cc[VMIN] = previo.c_cc[VMIN];
        ajustes.c_cc[VTIME] = previo.c_cc[VTIME];
        if (!leidos || tcsetattr(STDIN_FILENO, TCSAFLUSH, &ajustes) != 0) {
            sinDevolver = 1;
        }
    }
    tomado = 0;
}

void pedirTecla() {
    pedida = 1;
    if (!escribirEn(STDOUT_FILENO, "Pulse una tecla para continuar...")) {
        peticionPerdida = 1;
    }
}

void accionPropia(int senal, void (*manejador)(int)) {
    struct sigaction accion {};
    accion.sa_handler = manejador;
    sigfillset(&accion.sa_mask);  // no other handler runs in the middle of ours
    sigaction(senal, &accion, nullptr);
}

// A signal from outside that ends or stops the program (kill, a hang-up,
// timeout, kill -TSTP) finds the terminal given back, and then does what it
// does without us; a stop returns here once continued, or at once where the
// system drops it (a stop sent to an orphaned job). After a stop, and after
// any continue, where the shell took the terminal back, the pause takes its
// mode again and asks again, since the shell wrote over the request; in the
// background, or with the mode in place, nothing changes.
extern "C" void alSenalar(int senal) {
    const int errnoGuardado = errno;
    if (senal != SIGCONT) {
        devolverModo();
        accionPropia(senal, SIG_DFL);
        sigset_t solo;
        sigemptyset(&solo);
        sigaddset(&solo, senal);
        sigprocmask(SIG_UNBLOCK, &solo, nullptr);
        raise(senal);
        accionPropia(senal, alSenalar);
    }
    if (tomarModo() == Modo::PUESTO) {
        pedirTecla();
    }
    errno = errnoGuardado;
}

// The signals the pause handles: all but those whose default neither ends
// nor stops the program, and the continue.
bool laManeja(int senal) {
    switch (senal) {
        case SIGKILL:
        case SIGSTOP:
        case SIGCHLD:
        case SIGURG:
        case SIGWINCH:
#ifdef SIGINFO
        case SIGINFO:
#endif
            return false;
        default: return true;
    }
}

}  // namespace

Pausa pausar() {
    // Only where standard input and output are both the program's own
    // controlling terminal: the one terminal of its session.
    if (tcgetsid(STDIN_FILENO) != getsid(0) || tcgetsid(STDOUT_FILENO) != getsid(0)) {
        return Pausa::HECHA;
    }
    // Signals are held back but while the pause waits, so that no handler
    // finds the terminal half changed, and whatever arrives after the key
    // finds the user's terminal and handlers back.
    sigset_t todas;
    sigset_t delUsuario;
    sigfillset(&todas);
    sigprocmask(SIG_BLOCK, &todas, &delUsuario);
    for (int senal = 1; senal < NSIG; ++senal) {
        // A signal the user ignores (nohup, for one) stays ignored.
        if (sigaction(senal, nullptr, &previas[senal]) == 0 &&
            previas[senal].sa_handler == SIG_DFL && laManeja(senal)) {
            accionPropia(senal, alSenalar);
        }
    }
    sinDevolver = 0;
    peticionPerdida = 0;
    pedida = 0;
    // In the background the mode and the request wait for the foreground:
    // the read stops the job until then, and the continue asks.
    if (tomarModo() != Modo::IMPOSIBLE || !enPrimerPlano()) {
        sigprocmask(SIG_SETMASK, &delUsuario, nullptr);
        // A stop held back while the mode was taken has been handled by now,
        // and its continue may have asked.
        if (pedida == 0 && enPrimerPlano()) {
            pedirTecla();
        }
        char tecla = 0;
        if (peticionPerdida == 0) {  // nobody waits for a key nobody asked for
            static_cast<void>(leerDe(STDIN_FILENO, &tecla, 1));
        }
        sigprocmask(SIG_BLOCK, &todas, nullptr);
    }
    devolverModo();
    for (int senal = 1; senal < NSIG; ++senal) {
        sigaction(senal, &previas[senal], nullptr);
    }
    sigprocmask(SIG_SETMASK, &delUsuario, nullptr);
    if (sinDevolver != 0) {
        return Pausa::TERMINAL_SIN_DEVOLVER;
    }
    // The line after the key, so that whatever follows starts on a line of its own.
    return peticionPerdida == 0 && (pedida == 0 || escribirEn(STDOUT_FILENO, "\n"))
               ? Pausa::HECHA
               : Pausa::SALIDA_PERDIDA;
}

}  // namespace consola

#endif
