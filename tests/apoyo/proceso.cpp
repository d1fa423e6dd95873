/*
 * Runs a program in a child process with its standard streams redirected, and gathers what it
 * wrote and how it ended. The command line, the input and the pipes are made ready first; then the
 * child points its descriptors at them and execs, while the parent drains both pipes and waits.
 * After the end, the results are rearranged for the destinations that bypass the program's own
 * output pipe, and the unread input is taken from the file offset that both processes share.
 */
#include "apoyo/proceso.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pruebas {

void falloDelSistema(const char* que) {
    // Takes errno as it stands, so it must come straight after the failed call, before another one
    // can change it.
    throw std::system_error{errno, std::generic_category(), que};
}

int ficheroDeEntrada(std::string_view entrada) {
    std::string plantilla = "/tmp/entrada_pruebaXXXXXX";
    const char* directorio = std::getenv("TMPDIR");
    if (directorio != nullptr && *directorio != '\0') {
        plantilla = std::string{directorio} + "/entrada_pruebaXXXXXX";
    }
    const int fd = mkstemp(plantilla.data());
    if (fd < 0) {
        falloDelSistema("mkstemp");
    }
    // The name goes at once but the open descriptor keeps the file alive, so from here on nothing
    // is left in the directory.
    unlink(plantilla.c_str());
    for (std::size_t escrito = 0; escrito < entrada.size();) {
        const ssize_t n = write(fd, entrada.data() + escrito, entrada.size() - escrito);
        if (n < 0) {
            falloDelSistema("write");
        }
        escrito += static_cast<std::size_t>(n);
    }
    // The offset belongs to the open file, which the child shares after fork and dup2: the program
    // starts at byte 0, and leerElResto() later goes on from where it stopped.
    lseek(fd, 0, SEEK_SET);
    return fd;
}

namespace {

// The program's standard input, and for an endless input the writing end of
// its pipe, kept open until the program has ended.
struct Entrada {
    int fd = -1;
    int sinCerrar = -1;
};

// A pipe that holds the whole text (64 KiB at most: enough for such a test)
// and never reaches its end.
Entrada entradaSinFin(std::string_view entrada) {
    std::array<int, 2> fd{};
    if (pipe2(fd.data(), O_CLOEXEC) != 0) {
        falloDelSistema("pipe2");
    }
    if (write(fd[1], entrada.data(), entrada.size()) != static_cast<ssize_t>(entrada.size())) {
        falloDelSistema("write");
    }
    return {.fd = fd[0], .sinCerrar = fd[1]};
}

void sinBloqueo(int fd) {
    // F_SETFL replaces the flags, so the current ones are read first. The mode belongs to this
    // open end of the pipe: the program's duplicate has it too, while the other end still blocks.
    if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK) != 0) {
        falloDelSistema("fcntl");
    }
}

// An empty pipe, non-blocking at the program's end; the text is written later.
Entrada entradaSinBloqueo() {
    std::array<int, 2> fd{};
    if (pipe2(fd.data(), O_CLOEXEC) != 0) {
        falloDelSistema("pipe2");
    }
    sinBloqueo(fd[0]);
    return {.fd = fd[0], .sinCerrar = fd[1]};
}

// What a file holds from where its reader left it.
std::string leerElResto(int fd) {
    std::string resto;
    std::array<char, 4096> bloque{};
    for (ssize_t n = 0; (n = read(fd, bloque.data(), bloque.size())) > 0;) {
        resto.append(bloque.data(), static_cast<std::size_t>(n));
    }
    return resto;
}

Entrada abrirEntrada(std::string_view entrada, const Opciones& opciones) {
    if (opciones.entradaSinFin) {
        return entradaSinFin(entrada);
    }
    if (opciones.sinBloqueo) {
        return entradaSinBloqueo();
    }
    const int fd = opciones.entradaDesde.empty() ? ficheroDeEntrada(entrada)
                                                 : open(opciones.entradaDesde.c_str(), O_RDONLY);
    if (fd < 0) {
        falloDelSistema("open");
    }
    return {.fd = fd};
}

struct Tuberia {
    std::array<int, 2> fd{-1, -1};
    Tuberia() {
        if (pipe2(fd.data(), O_CLOEXEC) != 0) {
            falloDelSistema("pipe2");
        }
    }
};

// In the child, between fork and exec: only async-signal-safe calls.
void dirigir(Destino destino, int fd, int tuberia, int compartida, int fichero) {
    switch (destino) {
        case Destino::TUBERIA: dup2(tuberia, fd); break;
        case Destino::FICHERO_DE_1_KIB: {
            dup2(fichero, fd);
            // Of a first write of 1500 bytes, 1024 are taken; the next fails with EFBIG, since the
            // ignored signal stays ignored across exec.
            const rlimit limite{1024, 1024};
            setrlimit(RLIMIT_FSIZE, &limite);
            signal(SIGXFSZ, SIG_IGN);
            break;
        }
        case Destino::TUBERIA_COMPARTIDA: dup2(compartida, fd); break;
        case Destino::DISCO_LLENO: {
            const int lleno = open("/dev/full", O_WRONLY);
            dup2(lleno, fd);
            break;
        }
        case Destino::CERRADA: close(fd); break;
    }
}

[[noreturn]] void hijo(const LineaDeOrden& orden, int entrada, const Tuberia& salida,
                       const Tuberia& errores, int fichero, const Opciones& opciones) {
    dup2(entrada, STDIN_FILENO);
    dirigir(opciones.errores, STDERR_FILENO, errores.fd[1], errores.fd[1], fichero);
    dirigir(opciones.salida, STDOUT_FILENO, salida.fd[1], errores.fd[1], fichero);
    if (opciones.entradaSinFin) {
        alarm(10);  // kept across exec
    }
    if (opciones.limiteMemoria != 0) {
        const rlimit limite{opciones.limiteMemoria, opciones.limiteMemoria};
        setrlimit(RLIMIT_AS, &limite);
    }
    orden.ejecutar();
}

// Reads both pipes until the program has ended and they hold nothing more.
// The end of the program, not of the pipes, is what counts: a process it
// leaves behind (Wine's services, for one) may hold the pipes open for good.
int leerHastaElFinal(pid_t pid, int salida, std::string& textoSalida, int errores,
                     std::string& textoErrores) {
    std::array<pollfd, 2> fds{pollfd{salida, POLLIN, 0}, pollfd{errores, POLLIN, 0}};
    std::array<std::string*, 2> destinos{&textoSalida, &textoErrores};
    int estado = 0;
    bool terminado = false;
    for (;;) {
        // A pipe with news wakes it at once; the 50 ms only set how often a silent program is
        // checked for its end.
        const int listas = poll(fds.data(), fds.size(), terminado ? 0 : 50);
        if (listas < 0 && errno != EINTR) {
            falloDelSistema("poll");
        }
        if (listas <= 0) {
            if (terminado) {
                return estado;  // ended, and nothing more is waiting in the pipes
            }
            const pid_t fin = waitpid(pid, &estado, WNOHANG);
            if (fin < 0 && errno != EINTR) {
                falloDelSistema("waitpid");
            }
            // waitpid() gives 0 while the program runs. Once it has ended, the loop still goes
            // round again, because the program may have written between the quiet poll() and this
            // call.
            terminado = fin == pid;
            continue;
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            std::array<char, 65536> bloque{};
            const ssize_t n = read(fds[i].fd, bloque.data(), bloque.size());
            if (n > 0) {
                destinos[i]->append(bloque.data(), static_cast<std::size_t>(n));
            } else {
                fds[i].fd = -1;  // poll() passes over negative descriptors
            }
        }
        // With both descriptors negative, poll() has nothing left to watch, so a program that
        // closed its outputs early is simply waited for. One already collected must not be waited
        // for again: waitpid() would fail.
        if (fds[0].fd < 0 && fds[1].fd < 0 && !terminado) {
            while (waitpid(pid, &estado, 0) < 0) {
                if (errno != EINTR) {
                    falloDelSistema("waitpid");
                }
            }
            return estado;
        }
    }
}

}  // namespace

// Keeps pointers into the strings of orden, not copies, so orden must outlive this object; the
// final null is where execvp() stops reading.
LineaDeOrden::LineaDeOrden(const std::vector<std::string>& orden) {
    if (orden.empty()) {
        throw std::invalid_argument{"no program to run"};
    }
    for (const std::string& palabra : orden) {
        // execvp() takes char* for C's sake, and writes nothing through it.
        argumentos.push_back(const_cast<char*>(palabra.c_str()));  // NOLINT(*-const-cast)
    }
    argumentos.push_back(nullptr);
}

void LineaDeOrden::ejecutar() const {
    execvp(argumentos[0], argumentos.data());
    // Reached only if execvp() failed. Unlike exit(), this runs none of the exit handlers the
    // child inherited from the parent.
    _exit(127);
}

Resultado ejecutar(const std::vector<std::string>& orden, std::string_view entrada,
                   const Opciones& opciones) {
    const LineaDeOrden linea{orden};
    Entrada fdEntrada = abrirEntrada(entrada, opciones);
    const Tuberia salida;
    if (opciones.sinBloqueo) {
        sinBloqueo(salida.fd[1]);
    }
    const Tuberia errores;
    const int fichero = opciones.salida == Destino::FICHERO_DE_1_KIB ? ficheroDeEntrada("") : -1;
    std::fflush(nullptr);  // nothing of ours may be written twice by the child
    const pid_t pid = fork();
    if (pid < 0) {
        falloDelSistema("fork");
    }
    if (pid == 0) {
        hijo(linea, fdEntrada.fd, salida, errores, fichero, opciones);
    }
    // While the parent held a writing end, read() would never report the end of that pipe.
    close(salida.fd[1]);
    close(errores.fd[1]);
    if (opciones.sinBloqueo) {
        // The pause lets the program meet an empty, non-blocking pipe first; closing the writing
        // end after the text then gives it an end of input.
        std::this_thread::sleep_for(std::chrono::milliseconds{100});
        if (write(fdEntrada.sinCerrar, entrada.data(), entrada.size()) !=
            static_cast<ssize_t>(entrada.size())) {
            falloDelSistema("write");
        }
        close(fdEntrada.sinCerrar);
        fdEntrada.sinCerrar = -1;
    }

    Resultado resultado;
    const int estado =
        leerHastaElFinal(pid, salida.fd[0], resultado.salida, errores.fd[0], resultado.errores);
    close(salida.fd[0]);
    close(errores.fd[0]);
    // An endless input is left out because its writing end is still open here, and reading the
    // emptied pipe would block.
    if (opciones.entradaDesde.empty() && !opciones.entradaSinFin && !opciones.sinBloqueo) {
        resultado.restoDeLaEntrada = leerElResto(fdEntrada.fd);
    }
    close(fdEntrada.fd);
    if (fdEntrada.sinCerrar >= 0) {
        close(fdEntrada.sinCerrar);
    }
    if (fichero >= 0) {
        lseek(fichero, 0, SEEK_SET);
        resultado.salida = leerElResto(fichero);
        close(fichero);
    }
    if (opciones.salida == Destino::TUBERIA_COMPARTIDA) {
        // Both streams came in through the errors pipe, in the order written. A moved-from string
        // has no promised value, hence the clear().
        resultado.salida = std::move(resultado.errores);
        resultado.errores.clear();
    }
    if (WIFEXITED(estado)) {
        resultado.estado = WEXITSTATUS(estado);
    } else if (WIFSIGNALED(estado)) {
        // estado keeps its -1 here: a program ended by alarm() gives senal 14, SIGALRM.
        resultado.senal = WTERMSIG(estado);
    }
    return resultado;
}

}  // namespace pruebas
