#include "apoyo/terminal.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "apoyo/proceso.hpp"

namespace pruebas {

namespace {

[[noreturn]] void fallo(const char* que) {
    throw std::system_error{errno, std::generic_category(), que};
}

using Reloj = std::chrono::steady_clock;

// In the child: a new session whose controlling terminal is the slave side.
void tomarTerminal(const std::string& nombre) {
    setsid();
    const int fd =
        open(nombre.c_str(), O_RDWR);  // the first terminal a session leader opens becomes its own
    if (fd < 0) {
        _exit(126);
    }
    dup2(fd, STDIN_FILENO);
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    if (fd > STDERR_FILENO) {
        close(fd);
    }
}

// What the small shell of lanzarTrabajo() asks for with SIGUSR1.
constexpr int senalPrimerPlano = SIGUSR1;

// como is SIG_BLOCK or SIG_UNBLOCK.
void cambiarBloqueo(int senal, int como) {
    sigset_t solo;
    sigemptyset(&solo);
    sigaddset(&solo, senal);
    sigprocmask(como, &solo, nullptr);
}

// In the job: a process group of its own, with the terminal if asked. A
// process outside the foreground that sets the foreground is stopped by
// SIGTTOU unless it blocks it, as shells do.
void entrarEnGrupo(bool conTerminal) {
    setpgid(0, 0);
    if (conTerminal) {
        cambiarBloqueo(SIGTTOU, SIG_BLOCK);
        tcsetpgrp(STDIN_FILENO, getpgrp());
        cambiarBloqueo(SIGTTOU, SIG_UNBLOCK);
    }
}

// In the small shell: waits for the job to end, bringing it to the
// foreground whenever SIGUSR1 asks; then ends as the job ended.
[[noreturn]] void vigilarTrabajo(pid_t trabajo) {
    const timespec espera{0, 10'000'000};
    sigset_t primerPlano;
    sigemptyset(&primerPlano);
    sigaddset(&primerPlano, senalPrimerPlano);
    for (;;) {
        if (sigtimedwait(&primerPlano, nullptr, &espera) == senalPrimerPlano) {
            cambiarBloqueo(SIGTTOU, SIG_BLOCK);
            tcsetpgrp(STDIN_FILENO, trabajo);
            kill(-trabajo, SIGCONT);
        }
        int estado = 0;
        if (waitpid(trabajo, &estado, WNOHANG) == trabajo) {
            if (WIFSIGNALED(estado)) {
                signal(WTERMSIG(estado), SIG_DFL);
                cambiarBloqueo(WTERMSIG(estado), SIG_UNBLOCK);
                raise(WTERMSIG(estado));
            }
            _exit(WIFEXITED(estado) ? WEXITSTATUS(estado) : 125);
        }
    }
}

}  // namespace

TerminalDePrueba::TerminalDePrueba() {
    maestro_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (maestro_ < 0 || grantpt(maestro_) != 0 || unlockpt(maestro_) != 0) {
        fallo("posix_openpt");
    }
    nombre_ = ptsname(maestro_);
    esclavo_ = open(nombre_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (esclavo_ < 0) {
        fallo("open pts");
    }
}

TerminalDePrueba::~TerminalDePrueba() {
    if (hijo_ > 0) {
        kill(hijo_, SIGKILL);
        waitpid(hijo_, nullptr, 0);
    }
    if (trabajo_ > 0) {
        kill(-trabajo_, SIGKILL);  // a job left stopped does not end with its shell
    }
    close(esclavo_);
    close(maestro_);
}

void TerminalDePrueba::lanzar(const std::function<int()>& tarea) {
    std::fflush(nullptr);
    hijo_ = fork();
    if (hijo_ < 0) {
        fallo("fork");
    }
    if (hijo_ == 0) {
        tomarTerminal(nombre_);
        const int estado = tarea();
        std::fflush(nullptr);
        _exit(estado);
    }
}

void TerminalDePrueba::lanzar(const std::vector<std::string>& orden) {
    const LineaDeOrden linea{orden};
    lanzar([&linea]() -> int { linea.ejecutar(); });
}

void TerminalDePrueba::lanzarTrabajo(const std::function<int()>& tarea, bool enPrimerPlano) {
    std::array<int, 2> aviso{};  // the shell tells us the job's process
    if (pipe2(aviso.data(), O_CLOEXEC) != 0) {
        fallo("pipe2");
    }
    lanzar([&]() -> int {
        cambiarBloqueo(senalPrimerPlano, SIG_BLOCK);
        const pid_t trabajo = fork();
        if (trabajo == 0) {
            cambiarBloqueo(senalPrimerPlano, SIG_UNBLOCK);
            entrarEnGrupo(enPrimerPlano);
            const int estado = tarea();
            std::fflush(nullptr);
            _exit(estado);
        }
        setpgid(trabajo, trabajo);  // as the job does: whichever runs first
        static_cast<void>(write(aviso[1], &trabajo, sizeof trabajo));
        vigilarTrabajo(trabajo);
    });
    close(aviso[1]);
    if (read(aviso[0], &trabajo_, sizeof trabajo_) != sizeof trabajo_) {
        fallo("read job");
    }
    close(aviso[0]);
}

void TerminalDePrueba::primerPlano() const { kill(hijo_, senalPrimerPlano); }

bool TerminalDePrueba::trabajoDetenido(int milisegundos) const {
    const auto limite = Reloj::now() + std::chrono::milliseconds{milisegundos};
    const std::string ruta = "/proc/" + std::to_string(trabajo_) + "/stat";
    while (Reloj::now() < limite) {
        // The state is the field after the command's name, which is in parentheses.
        std::ifstream stat{ruta};
        std::string linea;
        std::getline(stat, linea);
        const std::size_t fin = linea.rfind(')');
        if (fin != std::string::npos && fin + 2 < linea.size() && linea[fin + 2] == 'T') {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    return false;
}

void TerminalDePrueba::teclear(std::string_view teclas) const {
    if (write(maestro_, teclas.data(), teclas.size()) != static_cast<ssize_t>(teclas.size())) {
        fallo("write pty");
    }
}

bool TerminalDePrueba::esperarTecleoEnCola(int milisegundos) const {
    const auto limite = Reloj::now() + std::chrono::milliseconds{milisegundos};
    int enCola = 0;
    while (ioctl(esclavo_, FIONREAD, &enCola) == 0 && enCola == 0) {
        if (Reloj::now() > limite) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return enCola > 0;
}

bool TerminalDePrueba::esperarTexto(std::string_view texto, int milisegundos) {
    const auto limite = Reloj::now() + std::chrono::milliseconds{milisegundos};
    while (leido_.find(texto) == std::string::npos) {
        const auto resto =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now());
        if (resto.count() <= 0) {
            return false;
        }
        pollfd fd{maestro_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(resto.count())) <= 0) {
            continue;
        }
        std::array<char, 4096> bloque{};
        const ssize_t n = read(maestro_, bloque.data(), bloque.size());
        if (n <= 0) {
            return false;
        }
        leido_.append(bloque.data(), static_cast<std::size_t>(n));
    }
    return true;
}

bool TerminalDePrueba::sigueEsperando(int milisegundos) const {
    std::this_thread::sleep_for(std::chrono::milliseconds{milisegundos});
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(hijo_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

int TerminalDePrueba::esperarFin(int milisegundos) {
    const auto limite = Reloj::now() + std::chrono::milliseconds{milisegundos};
    int estado = 0;
    while (waitpid(hijo_, &estado, WNOHANG) == 0) {
        if (Reloj::now() > limite) {
            kill(hijo_, SIGKILL);
            waitpid(hijo_, &estado, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    hijo_ = -1;
    return estado;
}

termios TerminalDePrueba::ajustes() const {
    termios actuales{};
    if (tcgetattr(esclavo_, &actuales) != 0) {
        fallo("tcgetattr");
    }
    return actuales;
}

bool mismosAjustes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag &&
           std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace pruebas
