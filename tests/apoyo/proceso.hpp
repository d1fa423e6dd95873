#pragma once

// Runs a built program as a user's shell would, with the input given, and
// collects exactly what it wrote and how it ended.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pruebas {

// Where the program's standard output goes.
enum class Destino {
    TUBERIA,             // a pipe of its own, read back
    TUBERIA_COMPARTIDA,  // the same pipe as standard error, as in 2>&1
    DISCO_LLENO,         // /dev/full: every write fails with ENOSPC
    CERRADA,             // no descriptor at all, as in >&-
    // A file that may grow to 1 KiB only, as under ulimit -f 1 with SIGXFSZ
    // ignored: a write that crosses the limit is cut short, and the next one
    // fails. What it holds is read back.
    FICHERO_DE_1_KIB,
};

struct Opciones {
    Destino salida = Destino::TUBERIA;
    Destino errores = Destino::TUBERIA;  // TUBERIA_COMPARTIDA has no meaning here
    // The input through a pipe that stays open until the program ends, as
    // from a program that never stops writing: a program that waits for more
    // is ended by SIGALRM after 10 s.
    bool entradaSinFin = false;
    // Standard input and output through pipes that another program left
    // non-blocking: the input (64 KiB at most) is written 100 ms after the
    // program starts, and its output read from then on, so that the program
    // finds no input at first and, writing a lot, no room.
    bool sinBloqueo = false;
    std::uint64_t limiteMemoria = 0;  // address-space limit in bytes; 0 for none
    std::string entradaDesde;         // a path to read instead of the text, as with < path
};

struct Resultado {
    std::string salida;   // standard output (with standard error, when shared)
    std::string errores;  // standard error, unless shared
    int estado = -1;      // exit status; -1 when a signal ended the program
    int senal = 0;        // the signal that ended it, if any
    // What the program left unread of the input file given as text, for
    // whoever reads the file next.
    std::string restoDeLaEntrada;
};

// A command line as execvp() takes it. Built before fork(), so that the
// child does nothing between fork and exec but what is safe there.
class LineaDeOrden {
public:
    explicit LineaDeOrden(const std::vector<std::string>& orden);

    // Replaces this process with the command; exits with 127 if it cannot.
    [[noreturn]] void ejecutar() const;

private:
    std::vector<char*> argumentos;
};

// An unlinked temporary file holding entrada, open for reading at its start,
// as the input of a program run with < file.
int ficheroDeEntrada(std::string_view entrada);

// Throws std::system_error for the failed call que, with errno.
[[noreturn]] void falloDelSistema(const char* que);

// orden is the program and its arguments. The input comes from a file, as
// with < file, so that it may be as large as a test needs.
Resultado ejecutar(const std::vector<std::string>& orden, std::string_view entrada,
                   const Opciones& opciones = {});

}  // namespace pruebas
