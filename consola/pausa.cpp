#include "consola/pausa.hpp"

#include <iostream>

#include "consola/texto.hpp"

#ifdef _WIN32

#include <cstdlib>

namespace consola {

void pausar() {
    std::cout.flush();
    // Like the program's users, we rely only on "pause" returning after a key.
    static_cast<void>(std::system("pause"));
}

}  // namespace consola

#else

#include <cerrno>
#include <csignal>
#include <string_view>

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace consola {

namespace {

constexpr std::string_view peticionTecla = "Pulse una tecla para continuar..."_consola;

// Everything below is read by signal handlers, so it lives in static storage
// and the handlers call only async-signal-safe functions.
termios ajustesDelUsuario{};
termios ajustesDeUnaTecla{};
volatile std::sig_atomic_t modoPuesto = 0;  // whether the terminal is in single-key mode
struct sigaction accionesPrevias[NSIG] {};

// Signals that do not end the program by default, and the two that cannot be
// caught; every other signal, real-time ones included, ends it.
bool terminaElPrograma(int senal) {
    switch (senal) {
        case SIGKILL:
        case SIGSTOP:
        case SIGCHLD:
        case SIGCONT:
        case SIGURG:
        case SIGWINCH:
        case SIGTSTP:
        case SIGTTIN:
        case SIGTTOU:
#ifdef SIGINFO
        case SIGINFO:
#endif
            return false;
        default: return true;
    }
}

// Stopping the program is job control: Ctrl-Z, or a background job that
// touches the terminal.
bool detieneElPrograma(int senal) {
    return senal == SIGTSTP || senal == SIGTTIN || senal == SIGTTOU;
}

// Holds every signal back for its lifetime, so that a change of the
// terminal's mode and the flag that records it happen as one: a handler
// never sees the one without the other. What arrives meanwhile is delivered
// when it ends.
class SenalesRetenidas {
public:
    SenalesRetenidas() {
        sigset_t todas;
        sigfillset(&todas);
        sigprocmask(SIG_BLOCK, &todas, &previas);
    }
    ~SenalesRetenidas() { sigprocmask(SIG_SETMASK, &previas, nullptr); }
    SenalesRetenidas(const SenalesRetenidas&) = delete;
    SenalesRetenidas& operator=(const SenalesRetenidas&) = delete;
    SenalesRetenidas(SenalesRetenidas&&) = delete;
    SenalesRetenidas& operator=(SenalesRetenidas&&) = delete;

private:
    sigset_t previas{};
};

// Only the foreground job may set the terminal; a background job that tried
// would be stopped, and its settings would be the shell's to undo.
void ponerModo() {
    const SenalesRetenidas retenidas;
    if (tcgetpgrp(STDIN_FILENO) == getpgrp() &&
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &ajustesDeUnaTecla) == 0) {
        modoPuesto = 1;
    }
}

// Flushing drops the rest of a key that sends several bytes, such as an
// arrow, instead of leaving it to the shell.
void quitarModo() {
    const SenalesRetenidas retenidas;
    if (modoPuesto != 0) {
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &ajustesDelUsuario);
        modoPuesto = 0;
    }
}

void escribirPeticion() {
    static_cast<void>(write(STDOUT_FILENO, peticionTecla.data(), peticionTecla.size()));
}

void accionPropia(int senal, void (*manejador)(int)) {
    struct sigaction accion {};
    accion.sa_handler = manejador;
    sigfillset(&accion.sa_mask);  // no other handler runs in the middle of ours
    sigaction(senal, &accion, nullptr);
}

// como is SIG_BLOCK or SIG_UNBLOCK.
void cambiarBloqueo(int senal, int como) {
    sigset_t solo;
    sigemptyset(&solo);
    sigaddset(&solo, senal);
    sigprocmask(como, &solo, nullptr);
}

// Gives the user back their terminal and ends the program as the signal
// would have without us: same status, same core dump.
extern "C" void restaurarYTerminar(int senal) {
    quitarModo();
    accionPropia(senal, SIG_DFL);
    cambiarBloqueo(senal, SIG_UNBLOCK);
    raise(senal);
}

// Gives the user back their terminal while the program is stopped, as
// full-screen programs do; on continuing in the foreground, takes it again
// and asks once more, since the shell has written over the request.
extern "C" void suspender(int senal) {
    const int errnoGuardado = errno;
    quitarModo();
    accionPropia(senal, SIG_DFL);
    cambiarBloqueo(senal, SIG_UNBLOCK);
    raise(senal);  // stops here until SIGCONT
    cambiarBloqueo(senal, SIG_BLOCK);
    accionPropia(senal, suspender);
    ponerModo();
    if (modoPuesto != 0) {
        escribirPeticion();
    }
    errno = errnoGuardado;
}

// Puts the terminal into single-key mode for its lifetime and gives the user
// back their settings however that lifetime ends.
class ModoTecla {
public:
    ModoTecla() {
        ajustesDeUnaTecla = ajustesDelUsuario;
        ajustesDeUnaTecla.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        ajustesDeUnaTecla.c_cc[VMIN] = 1;
        ajustesDeUnaTecla.c_cc[VTIME] = 0;
        for (int senal = 1; senal < NSIG; ++senal) {
            instalarManejador(senal);
        }
        ponerModo();  // TCSAFLUSH also discards the keys typed ahead, which must not count
    }

    // The user's settings and the user's handlers are both back before any
    // signal that arrived meanwhile is delivered: once the pause is over, a
    // stop or an end finds the terminal as the user had it, and nothing
    // takes it again.
    ~ModoTecla() {
        const SenalesRetenidas retenidas;
        quitarModo();
        for (int senal = 1; senal < NSIG; ++senal) {
            sigaction(senal, &accionesPrevias[senal], nullptr);
        }
    }

    ModoTecla(const ModoTecla&) = delete;
    ModoTecla& operator=(const ModoTecla&) = delete;
    ModoTecla(ModoTecla&&) = delete;
    ModoTecla& operator=(ModoTecla&&) = delete;

private:
    static void instalarManejador(int senal) {
        if (sigaction(senal, nullptr, &accionesPrevias[senal]) != 0 ||
            accionesPrevias[senal].sa_handler != SIG_DFL) {
            return;  // not a signal here, or the user ignores it (nohup, for one); so do we
        }
        if (detieneElPrograma(senal)) {
            accionPropia(senal, suspender);
        } else if (terminaElPrograma(senal)) {
            accionPropia(senal, restaurarYTerminar);
        }
    }
};

// Waits for one key. A signal that stops the program and continues it
// interrupts the read; a terminal left non-blocking by another program
// answers at once that there is nothing yet, so we wait until there is.
void esperarTecla() {
    char tecla = 0;
    for (;;) {
        if (read(STDIN_FILENO, &tecla, 1) >= 0) {
            return;  // the key, or the end of the input
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd entrada{STDIN_FILENO, POLLIN, 0};
            poll(&entrada, 1, -1);
        } else if (errno != EINTR) {
            return;  // the terminal has gone
        }
    }
}

// Someone sits at this terminal and can answer: standard input and output
// are terminals, and the input is the program's own controlling terminal,
// the only one whose keys it can take one at a time.
bool hayAlguienAnte() {
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0 &&
           tcgetsid(STDIN_FILENO) == getsid(0);
}

}  // namespace

void pausar() {
    std::cout.flush();
    // Nobody reads a screen that is not there: with the output in a pipe or a
    // file, waiting would only hang a script.
    if (!hayAlguienAnte() || tcgetattr(STDIN_FILENO, &ajustesDelUsuario) != 0) {
        return;
    }
    {
        const ModoTecla modo;
        escribirPeticion();  // standard output was flushed above
        esperarTecla();
    }
    std::cout << '\n' << std::flush;  // its loss is for concluir() to find
}

}  // namespace consola

#endif
