#include "consola/pausa.hpp"

#include "consola/flujos.hpp"
#include "consola/texto.hpp"

#ifdef _WIN32

#include <cstdlib>

namespace consola {

Pausa pausar() {
    // Like the program's users, we rely only on "pause" returning after a key.
    static_cast<void>(std::system("pause"));
    return Pausa::HECHA;
}

}  // namespace consola

#else

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <string_view>

#include <termios.h>
#include <unistd.h>

namespace consola {

namespace {

constexpr std::string_view peticionTecla = "Pulse una tecla para continuar..."_consola;

// Everything below is read by signal handlers, so it lives in static storage
// and the handlers call only async-signal-safe functions.
termios ajustesDelUsuario{};
termios ajustesDeUnaTecla{};                     // as the terminal took them
volatile std::sig_atomic_t modoPuesto = 0;       // whether the single-key mode is ours to give back
volatile std::sig_atomic_t sinDevolver = 0;      // whether giving it back failed
volatile std::sig_atomic_t peticionPerdida = 0;  // whether writing the request failed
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

bool enPrimerPlano() { return tcgetpgrp(STDIN_FILENO) == getpgrp(); }

bool mismosAjustes(const termios& a, const termios& b) {
    for (std::size_t i = 0; i < NCCS; ++i) {
        if (a.c_cc[i] != b.c_cc[i]) {
            return false;
        }
    }
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag;
}

// Only the foreground job may set the terminal; a background job that tried
// would be stopped, and its settings would be the shell's to undo. What the
// terminal took is read back: it is what giving back looks for.
bool ponerModo() {
    const SenalesRetenidas retenidas;
    const bool puesto = enPrimerPlano() &&
                        tcsetattr(STDIN_FILENO, TCSAFLUSH, &ajustesDeUnaTecla) == 0 &&
                        tcgetattr(STDIN_FILENO, &ajustesDeUnaTecla) == 0;
    if (puesto) {
        modoPuesto = 1;
    }
    return puesto;
}

// Gives the user their settings back, if the terminal still holds the mode
// we set: once the program is in the background, or another program has set
// the terminal since, the settings are no longer ours to change. Flushing
// drops the rest of a key that sends several bytes, such as an arrow,
// instead of leaving it to the shell.
void devolverModo() {
    const SenalesRetenidas retenidas;
    termios actuales{};
    if (modoPuesto != 0 && enPrimerPlano() && tcgetattr(STDIN_FILENO, &actuales) == 0 &&
        mismosAjustes(actuales, ajustesDeUnaTecla) &&
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &ajustesDelUsuario) != 0) {
        sinDevolver = 1;
    }
    modoPuesto = 0;
}

void pedirTecla() {
    if (!escribirEn(STDOUT_FILENO, peticionTecla)) {
        peticionPerdida = 1;
    }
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
    devolverModo();
    accionPropia(senal, SIG_DFL);
    cambiarBloqueo(senal, SIG_UNBLOCK);
    raise(senal);
}

// Gives the user back their terminal while the program is stopped, as
// full-screen programs do. Taking it again is for reanudar(), which runs
// once this handler has returned.
extern "C" void suspender(int senal) {
    const int errnoGuardado = errno;
    devolverModo();
    accionPropia(senal, SIG_DFL);
    cambiarBloqueo(senal, SIG_UNBLOCK);
    raise(senal);  // stops here until SIGCONT
    cambiarBloqueo(senal, SIG_BLOCK);
    accionPropia(senal, suspender);
    errno = errnoGuardado;
}

// Continued, however it was stopped: in the foreground the terminal is ours
// again, and the shell has written over the request, so take the mode and
// ask once more. In the background, wait to be brought to the foreground.
extern "C" void reanudar(int /*senal*/) {
    const int errnoGuardado = errno;
    if (ponerModo()) {
        pedirTecla();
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
        // TCSAFLUSH also discards the keys typed ahead, which must not count.
        // In the background the mode waits for the foreground (reanudar).
        puesto = ponerModo() || !enPrimerPlano();
    }

    // The user's settings and the user's handlers are both back before any
    // signal that arrived meanwhile is delivered: once the pause is over, a
    // stop or an end finds the terminal as the user had it, and nothing
    // takes it again.
    ~ModoTecla() {
        const SenalesRetenidas retenidas;
        devolverModo();
        for (int senal = 1; senal < NSIG; ++senal) {
            sigaction(senal, &accionesPrevias[senal], nullptr);
        }
    }

    ModoTecla(const ModoTecla&) = delete;
    ModoTecla& operator=(const ModoTecla&) = delete;
    ModoTecla(ModoTecla&&) = delete;
    ModoTecla& operator=(ModoTecla&&) = delete;

    // False when the terminal refused the mode: a wait would then echo the
    // key and need Enter.
    [[nodiscard]] bool puedeEsperar() const { return puesto; }

private:
    static void instalarManejador(int senal) {
        if (sigaction(senal, nullptr, &accionesPrevias[senal]) != 0 ||
            accionesPrevias[senal].sa_handler != SIG_DFL) {
            return;  // not a signal here, or the user ignores it (nohup, for one); so do we
        }
        if (senal == SIGCONT) {
            accionPropia(senal, reanudar);
        } else if (detieneElPrograma(senal)) {
            accionPropia(senal, suspender);
        } else if (terminaElPrograma(senal)) {
            accionPropia(senal, restaurarYTerminar);
        }
    }

    bool puesto = false;
};

// Waits for one key, or the end of the input, or a terminal that has gone.
// A signal that stops the program and continues it interrupts the read; a
// terminal left non-blocking by another program is waited on.
void esperarTecla() {
    char tecla = 0;
    static_cast<void>(leerDe(STDIN_FILENO, &tecla, 1));
}

// Someone sits at this terminal and can answer: standard input and output
// are terminals, and the input is the program's own controlling terminal,
// the only one whose keys it can take one at a time.
bool hayAlguienAnte() {
    return isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0 &&
           tcgetsid(STDIN_FILENO) == getsid(0);
}

}  // namespace

Pausa pausar() {
    // Nobody reads a screen that is not there: with the output in a pipe or a
    // file, waiting would only hang a script.
    if (!hayAlguienAnte() || tcgetattr(STDIN_FILENO, &ajustesDelUsuario) != 0) {
        return Pausa::HECHA;
    }
    sinDevolver = 0;
    peticionPerdida = 0;
    {
        const ModoTecla modo;
        if (!modo.puedeEsperar()) {
            return Pausa::HECHA;
        }
        pedirTecla();
        if (peticionPerdida == 0) {  // nobody waits for a key nobody asked for
            esperarTecla();
        }
    }
    if (sinDevolver != 0) {
        return Pausa::TERMINAL_SIN_DEVOLVER;
    }
    return peticionPerdida == 0 && escribirEn(STDOUT_FILENO, "\n") ? Pausa::HECHA
                                                                   : Pausa::SALIDA_PERDIDA;
}

}  // namespace consola

#endif
