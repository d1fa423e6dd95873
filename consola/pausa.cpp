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

#include <array>
#include <cerrno>
#include <csignal>
#include <string_view>

#include <termios.h>
#include <unistd.h>

namespace consola {

namespace {

constexpr std::string_view peticionTecla = "Pulse una tecla para continuar..."_consola;

// The signals that may end the program while it waits; the terminal must not
// be left without echo by any of them.
constexpr std::array senalesFinales{SIGINT, SIGQUIT, SIGHUP, SIGTERM};

// Read by the signal handler, so it cannot live on the stack.
termios ajustesDelUsuario{};

extern "C" void restaurarYTerminar(int senal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &ajustesDelUsuario);
    // SA_RESETHAND has restored the default action: once this handler
    // returns, the signal ends the program as it would have without us.
    raise(senal);
}

// Puts the terminal into single-key mode for its lifetime and restores the
// user's settings however that lifetime ends.
class ModoTecla {
public:
    ModoTecla() {
        for (std::size_t i = 0; i < senalesFinales.size(); ++i) {
            instalarManejador(senalesFinales[i], accionesPrevias_[i]);
        }
        termios unaTecla = ajustesDelUsuario;
        unaTecla.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        unaTecla.c_cc[VMIN] = 1;
        unaTecla.c_cc[VTIME] = 0;
        // TCSAFLUSH also discards the keys typed ahead, which must not count.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &unaTecla);
    }

    ~ModoTecla() {
        // Flushing again drops the rest of a key that sends several bytes,
        // such as an arrow, instead of leaving it to the shell.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &ajustesDelUsuario);
        for (std::size_t i = 0; i < senalesFinales.size(); ++i) {
            sigaction(senalesFinales[i], &accionesPrevias_[i], nullptr);
        }
    }

    ModoTecla(const ModoTecla&) = delete;
    ModoTecla& operator=(const ModoTecla&) = delete;

private:
    static void instalarManejador(int senal, struct sigaction& previa) {
        sigaction(senal, nullptr, &previa);
        if (previa.sa_handler == SIG_IGN) {
            return;  // the user chose to ignore it (nohup, for one); so do we
        }
        struct sigaction accion {};
        accion.sa_handler = restaurarYTerminar;
        accion.sa_flags = static_cast<int>(SA_RESETHAND);  // an unsigned constant on Linux
        sigemptyset(&accion.sa_mask);
        sigaction(senal, &accion, nullptr);
    }

    std::array<struct sigaction, senalesFinales.size()> accionesPrevias_{};
};

void esperarTecla() {
    char tecla = 0;
    while (read(STDIN_FILENO, &tecla, 1) < 0 && errno == EINTR) {}
}

}  // namespace

void pausar() {
    std::cout.flush();
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &ajustesDelUsuario) != 0) {
        return;
    }
    {
        const ModoTecla modo;
        std::cout << peticionTecla << std::flush;
        esperarTecla();
    }
    std::cout << '\n' << std::flush;
}

}  // namespace consola

#endif
