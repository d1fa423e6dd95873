#pragma once

// The programs' failure discipline, as console tools keep it: every failure
// is said on standard error and shows in the exit status, and output that
// cannot be written is a failure too. None of it is what the programs teach;
// they call it at their edges, so that their lessons read without it.

#include <ios>
#include <iosfwd>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "consola/desenlace.hpp"
#include "consola/texto.hpp"

namespace consola {

inline constexpr std::string_view errorDeEscritura =
    "Error: no se pudo escribir la salida."_consola;

// The input cannot be read because the system fails, which is not its end.
inline constexpr std::string_view errorDeLectura = "Error: no se pudo leer la entrada."_consola;

// Memory ran out: for the calculator's stack, the digits of a number being
// read, the streams' buffers.
inline constexpr std::string_view errorDeMemoria = "Error: memoria agotada."_consola;

// A failure that ends the run, with its message for the user in console text.
class Fallo : public std::runtime_error {
public:
    explicit Fallo(std::string_view mensaje) : std::runtime_error{std::string{mensaje}} {}
};

// Whether someone can still read salida: flushes it and says whether all of
// it was written. Asked before waiting for input, so that an endless input
// is not read for nobody.
bool hayQuienLea(std::ostream& salida);

// For its lifetime, a read that fails in the system throws instead of passing
// for the end of the input: the stream rethrows what its buffer or its
// number parsing threw (std::ios_base::failure, std::bad_alloc), so that
// vigilar() can say which. Puts the stream's exceptions mask back after.
class LecturaVigilada {
public:
    explicit LecturaVigilada(std::istream& vigilada);
    ~LecturaVigilada();
    LecturaVigilada(const LecturaVigilada&) = delete;
    LecturaVigilada& operator=(const LecturaVigilada&) = delete;
    LecturaVigilada(LecturaVigilada&&) = delete;
    LecturaVigilada& operator=(LecturaVigilada&&) = delete;

private:
    std::istream& entrada;
    std::ios_base::iostate mascara;
};

// Runs a program's work, trabajo(), and returns how its run ended. What it
// throws ends the run as trasUnFallo says, the message said on errores:
// exhausted memory, a read that failed, or any std::runtime_error, whose
// what() is the message for the user, in console text.
template <typename Trabajo>
Desenlace vigilar(std::ostream& errores, Desenlace trasUnFallo, Trabajo trabajo) {
    try {
        return trabajo();
    } catch (const std::bad_alloc&) {
        errores << errorDeMemoria << '\n';
    } catch (const std::ios_base::failure&) {
        errores << errorDeLectura << '\n';
    } catch (const std::runtime_error& error) {
        errores << error.what() << '\n';
    }
    return trasUnFallo;
}

}  // namespace consola
