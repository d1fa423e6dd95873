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

// Only the foreground job may set the terminal; a background job that tried
// would be stopped, and its settings would be the shell's to undo.
void ponerModo() {
    if (tcgetpgrp(STDIN_FILENO) == getpgrp() &&
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &ajustesDeUnaTecla) == 0) {
        modoPuesto = 1;
    }
}

// Flushing drops the rest of a key that sends several bytes, such as an
// arrow, instead of leaving it to the shell.
void quitarModo() {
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

    ~ModoTecla() {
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

void esperarTecla() {
    char tecla = 0;
    // A signal that stops the program and continues it interrupts the read.
    while (read(STDIN_FILENO, &tecla, 1) < 0 && errno == EINTR) {}
}

}  // namespace

void pausar() {
    std::cout.flush();
    // Nobody reads a screen that is not there: with the output in a pipe or a
    // file, waiting would only hang a script.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0 ||
        tcgetattr(STDIN_FILENO, &ajustesDelUsuario) != 0) {
        return;
    }
    {
        const ModoTecla modo;
        escribirPeticion();  // standard output was flushed above
        esperarTecla();
    }
    std::cout << '\n' << std::flush;
}

}  // namespace consola

#endif
