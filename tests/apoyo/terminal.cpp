#include "apoyo/terminal.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "apoyo/espera.hpp"
#include "apoyo/proceso.hpp"
#include "apoyo/texto_esperado.hpp"

namespace pruebas {

namespace {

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

// The state of a process, as /proc shows it: R, S, T for stopped, and so on.
char estadoDelProceso(pid_t pid) {
    // The state is the field after the command's name, which is in parentheses.
    std::ifstream stat{"/proc/" + std::to_string(pid) + "/stat"};
    std::string linea;
    std::getline(stat, linea);
    const std::size_t fin = linea.rfind(')');
    return fin != std::string::npos && fin + 2 < linea.size() ? linea[fin + 2] : '?';
}

// Kills every process of the session, whatever its group, and says whether
// none was left running.
bool terminarLaSesion(pid_t sesion) {
    bool ninguno = true;
    std::error_code error;
    for (const auto& entrada : std::filesystem::directory_iterator{"/proc", error}) {
        const std::string nombre = entrada.path().filename();
        if (nombre.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const pid_t pid = std::stoi(nombre);
        if (getsid(pid) == sesion && estadoDelProceso(pid) != 'Z') {
            kill(pid, SIGKILL);
            ninguno = false;
        }
    }
    return ninguno;
}

// A process that spins, whatever it does with signals, ends all the same,
// even if the test that started it ends without its destructor: this
// much processor time is more than any test needs.
constexpr rlim_t segundosDeProcesador = 60;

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

// In the small shell: waits for the job to end, taking the terminal back
// whenever the job stops, as a shell does, and bringing the job to the
// foreground whenever SIGUSR1 asks; then ends as the job ended.
[[noreturn]] void vigilarTrabajo(pid_t trabajo) {
    const timespec espera{0, 10'000'000};
    sigset_t primerPlano;
    sigemptyset(&primerPlano);
    sigaddset(&primerPlano, senalPrimerPlano);
    cambiarBloqueo(SIGTTOU, SIG_BLOCK);  // a shell sets the foreground from the background
    for (;;) {
        if (sigtimedwait(&primerPlano, nullptr, &espera) == senalPrimerPlano) {
            tcsetpgrp(STDIN_FILENO, trabajo);
            kill(-trabajo, SIGCONT);
        }
        int estado = 0;
        if (waitpid(trabajo, &estado, WNOHANG | WUNTRACED) != trabajo) {
            continue;
        }
        if (WIFSTOPPED(estado)) {
            tcsetpgrp(STDIN_FILENO, getpgrp());
            continue;
        }
        if (WIFSIGNALED(estado)) {
            signal(WTERMSIG(estado), SIG_DFL);
            cambiarBloqueo(WTERMSIG(estado), SIG_UNBLOCK);
            raise(WTERMSIG(estado));
        }
        _exit(WIFEXITED(estado) ? WEXITSTATUS(estado) : 125);
    }
}

}  // namespace

TerminalDePrueba::TerminalDePrueba() : maestro{posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)} {
    if (maestro < 0 || grantpt(maestro) != 0 || unlockpt(maestro) != 0) {
        falloDelSistema("posix_openpt");
    }
    ruta = ptsname(maestro);
    esclavo = open(ruta.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (esclavo < 0) {
        falloDelSistema("open pts");
    }
}

TerminalDePrueba::~TerminalDePrueba() {
    if (proceso > 0) {
        kill(proceso, SIGKILL);
        waitpid(proceso, nullptr, 0);
    }
    // Every process the child started ends with the test, in whatever group
    // it is: a job left stopped, a process that another left orphaned.
    if (sesion > 0) {
        esperarHasta(5000, [this] { return terminarLaSesion(sesion); });
    }
    close(esclavo);
    if (maestro >= 0) {
        close(maestro);
    }
}

void TerminalDePrueba::lanzar(const std::function<int()>& tarea) {
    std::fflush(nullptr);
    proceso = fork();
    if (proceso < 0) {
        falloDelSistema("fork");
    }
    sesion = proceso;  // the child leads a session of its own
    if (proceso == 0) {
        tomarTerminal(ruta);
        const rlimit procesador{segundosDeProcesador, segundosDeProcesador};
        setrlimit(RLIMIT_CPU, &procesador);
        // Our side stays with us: a child that held it would keep the
        // terminal from hanging up when colgar() closes it.
        close(maestro);
        close(esclavo);
        const int estado = tarea();
        std::fflush(nullptr);
        _exit(estado);
    }
}

void TerminalDePrueba::lanzar(const std::vector<std::string>& orden, std::uint64_t limiteMemoria) {
    const LineaDeOrden linea{orden};
    lanzar([&]() -> int {
        if (limiteMemoria != 0) {
            const rlimit limite{limiteMemoria, limiteMemoria};
            setrlimit(RLIMIT_AS, &limite);
        }
        linea.ejecutar();
    });
}

void TerminalDePrueba::lanzarTrabajo(const std::function<int()>& tarea, bool enPrimerPlano) {
    std::array<int, 2> aviso{};  // the shell tells us the job's process
    if (pipe2(aviso.data(), O_CLOEXEC) != 0) {
        falloDelSistema("pipe2");
    }
    lanzar([&]() -> int {
        cambiarBloqueo(senalPrimerPlano, SIG_BLOCK);
        const pid_t suTrabajo = fork();
        if (suTrabajo == 0) {
            cambiarBloqueo(senalPrimerPlano, SIG_UNBLOCK);
            entrarEnGrupo(enPrimerPlano);
            const int estado = tarea();
            std::fflush(nullptr);
            _exit(estado);
        }
        setpgid(suTrabajo, suTrabajo);  // as the job does: whichever runs first
        static_cast<void>(write(aviso[1], &suTrabajo, sizeof suTrabajo));
        vigilarTrabajo(suTrabajo);
    });
    close(aviso[1]);
    if (read(aviso[0], &trabajo, sizeof trabajo) != sizeof trabajo) {
        falloDelSistema("read job");
    }
    close(aviso[0]);
}

void TerminalDePrueba::primerPlano() const { kill(proceso, senalPrimerPlano); }

void TerminalDePrueba::segundoPlano() const { kill(-trabajo, SIGCONT); }

void TerminalDePrueba::senalAlTrabajo(int senal) const { kill(-trabajo, senal); }

testing::AssertionResult TerminalDePrueba::trabajoDetenido(int milisegundos) const {
    // Stopped, and the terminal back with the shell, as after a real stop.
    const auto detenido = [this] {
        pid_t primerPlano = 0;
        return estadoDelProceso(trabajo) == 'T' && ioctl(maestro, TIOCGPGRP, &primerPlano) == 0 &&
               primerPlano != trabajo;
    };
    if (esperarHasta(milisegundos, detenido)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the job did not stop within " << milisegundos << " ms: its state is "
           << estadoDelProceso(trabajo) << "; the screen held:\n"
           << legible(pantalla);
}

void TerminalDePrueba::teclear(std::string_view teclas) const {
    if (write(maestro, teclas.data(), teclas.size()) != static_cast<ssize_t>(teclas.size())) {
        falloDelSistema("write pty");
    }
}

int TerminalDePrueba::tecleoPendiente() const {
    int enCola = 0;
    if (ioctl(esclavo, FIONREAD, &enCola) != 0) {
        falloDelSistema("FIONREAD");
    }
    return enCola;
}

testing::AssertionResult TerminalDePrueba::esperarTecleoEnCola(int milisegundos) const {
    if (esperarHasta(milisegundos, [this] { return tecleoPendiente() > 0; })) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "what was typed did not reach the terminal's input within " << milisegundos << " ms";
}

testing::AssertionResult TerminalDePrueba::esperarTexto(std::string_view texto, int milisegundos) {
    const auto limite = Reloj::now() + std::chrono::milliseconds{milisegundos};
    while (pantalla.find(texto) == std::string::npos) {
        const auto resto =
            std::chrono::duration_cast<std::chrono::milliseconds>(limite - Reloj::now());
        pollfd fd{maestro, POLLIN, 0};
        // A while at a time: a program that has ended and left nothing more
        // to read will not write the text.
        const int vistazo = static_cast<int>(std::min<std::int64_t>(resto.count(), 50));
        if (resto.count() <= 0 || poll(&fd, 1, vistazo) < 0) {
            return testing::AssertionFailure()
                   << "waited " << milisegundos << " ms for \"" << legible(texto)
                   << "\", which never came; the screen held:\n"
                   << legible(pantalla);
        }
        if ((fd.revents & POLLIN) == 0) {
            if (haTerminado()) {
                return testing::AssertionFailure()
                       << "waited for \"" << legible(texto)
                       << "\", but the program ended without writing it; the screen held:\n"
                       << legible(pantalla);
            }
            continue;
        }
        std::array<char, 4096> bloque{};
        const ssize_t n = read(maestro, bloque.data(), bloque.size());
        if (n <= 0) {
            return testing::AssertionFailure()
                   << "waited for \"" << legible(texto)
                   << "\", but the terminal closed first; the screen held:\n"
                   << legible(pantalla);
        }
        pantalla.append(bloque.data(), static_cast<std::size_t>(n));
    }
    return testing::AssertionSuccess();
}

void TerminalDePrueba::leerDurante(int milisegundos) {
    using namespace std::string_view_literals;
    static_cast<void>(esperarTexto("\0no program writes this\0"sv, milisegundos));
}

bool TerminalDePrueba::haTerminado() const {
    siginfo_t info{};
    return proceso <= 0 ||  // collected already
           (waitid(P_PID, static_cast<id_t>(proceso), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid != 0);
}

testing::AssertionResult TerminalDePrueba::sigueEsperando(int milisegundos) const {
    std::this_thread::sleep_for(std::chrono::milliseconds{milisegundos});
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(proceso), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "the program did not wait: it had ended within " << milisegundos << " ms ("
           << (info.si_code == CLD_EXITED ? "status " : "signal ") << info.si_status
           << "); the screen held:\n"
           << legible(pantalla);
}

int TerminalDePrueba::esperarFin(int milisegundos) {
    int estado = 0;
    if (!esperarHasta(milisegundos, [&] { return waitpid(proceso, &estado, WNOHANG) != 0; })) {
        kill(proceso, SIGKILL);
        waitpid(proceso, &estado, 0);
    }
    proceso = -1;
    return estado;
}

void TerminalDePrueba::colgar() {
    close(maestro);
    maestro = -1;
}

termios TerminalDePrueba::ajustes() const {
    termios actuales{};
    if (tcgetattr(esclavo, &actuales) != 0) {
        falloDelSistema("tcgetattr");
    }
    return actuales;
}

void TerminalDePrueba::ponerAjustes(const termios& ajustes) const {
    if (tcsetattr(esclavo, TCSANOW, &ajustes) != 0) {
        falloDelSistema("tcsetattr");
    }
}

std::string enTerminal(std::string_view utf8) {
    std::string texto;
    for (const char c : enConsola(utf8)) {
        texto += c == '\n' ? "\r\n" : std::string(1, c);
    }
    return texto;
}

bool mismosAjustes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag &&
           std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

}  // namespace pruebas
