#pragma once

// The buffers under the programs' standard streams: each reads or writes one
// of the process's file descriptors. They are the project's own, not the
// standard library's, so that the programs behave the same with every
// library (libstdc++, libc++, MinGW's), and so that the end of a run can tell
// what the system failed to do: a read that failed is not the end of the
// input, and a write that failed is a failure.
//
// A descriptor that another program left non-blocking is waited on, as a
// blocking one would be; its flags are left as they were.

#include <array>
#include <cstddef>
#include <streambuf>
#include <string_view>

namespace consola {

// Reading and writing a descriptor, as the buffers below and the pause do
// it: a descriptor left non-blocking is waited on, and a signal that
// interrupts the call is no failure. Both are async-signal-safe.

// Reads what the descriptor has, up to cabe bytes: how many, 0 at the end,
// -1 when the read fails.
std::ptrdiff_t leerDe(int descriptor, char* destino, std::size_t cabe);

// Writes all of texto; false when it cannot be written.
bool escribirEn(int descriptor, std::string_view texto);

// Writes the program's UTF-8 texts in the build's encoding (consola/texto.hpp).
class BuferDeSalida : public std::streambuf {
public:
    explicit BuferDeSalida(int fd);

    // Writes out everything, at the end of a run: the start of a character
    // that nothing completed, as the code page's sustituto. A flush before
    // the end keeps such a start back, for the write that completes it.
    void terminar();

    // Whether a write failed. What was written after it is dropped.
    [[nodiscard]] bool perdida() const { return fallo; }

protected:
    int_type overflow(int_type caracter) override;
    int sync() override;

private:
    bool vaciar(bool final);

    int descriptor;
    bool fallo = false;
    std::array<char, 4096> bloque{};
};

class BuferDeEntrada : public std::streambuf {
public:
    // Before it waits for input it writes out what salida holds, so that a
    // question is on screen before its answer is awaited; and once salida
    // has failed it reads nothing more, since nobody is there to read what
    // would follow.
    BuferDeEntrada(int fd, BuferDeSalida& salida);

    // Whether a read failed in the system, which ended the input early.
    [[nodiscard]] bool fallida() const { return fallo; }

    // Gives back to a seekable input, a file, what was read ahead and not
    // taken, so that whoever reads it next starts where the program stopped.
    void devolverLoNoTomado();

protected:
    int_type underflow() override;

private:
    int descriptor;
    BuferDeSalida& atada;
    bool fallo = false;
    bool acabada = false;  // the end stays the end: a terminal would wait for another Ctrl-D
    std::array<char, 65536> bloque{};
};

}  // namespace consola
