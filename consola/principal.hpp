#pragma once

// The edge of every run, where a program meets the system. Each program's
// main() is one line,
//
//     int main() { return consola::principal(calculadora::ejecutar, consola::TrasUnFallo::PAUSA); }
//
// and its routine, the lesson, only reads and writes the streams it is given
// and says how its run ended. Everything the system may fail to do for it is
// seen to here, once, as console tools do it: each failure is said on
// standard error and ends the run with status 1. Memory that runs out;
// input that cannot be read, which is not the end of the input; output that
// cannot be written, which nobody is then there to read, so nothing more is
// read for them either; a pause that cannot write or cannot give the
// terminal back; a message lost on standard error, said by the status alone.
//
// Only those failures are caught here. An exception that a lesson throws is
// the lesson's to catch: one it does not catch ends the program as C++ ends
// it, with std::terminate().

#include <functional>
#include <iosfwd>

#include "consola/pausa.hpp"

namespace consola {

// How a program's run ended: what its routine hands back.
struct Desenlace {
    int estado = 0;      // the exit status
    bool pausa = false;  // whether the window must wait for a key before it closes
};

// A program's routine over its three streams.
using Rutina =
    std::function<Desenlace(std::istream& entrada, std::ostream& salida, std::ostream& errores)>;

// Whether a run that the system failed ends with the pause, so that a
// console window keeps the message on screen: yes for a program that
// pauses at its own end.
enum class TrasUnFallo { PAUSA, SIN_PAUSA };

// Where a run meets the system: three file descriptors, and the pause.
struct Conexion {
    int entrada = 0;  // standard input
    int salida = 1;   // standard output
    int errores = 2;  // standard error
    Pausa (*pausa)() = pausar;
};

// Runs the routine over streams on the connection's descriptors, then ends
// the run: says what failed, gives a file back what was read ahead and not
// taken, pauses where the run asks for it and nothing was lost, and returns
// the exit status.
int principal(const Rutina& rutina, TrasUnFallo trasUnFallo, const Conexion& conexion = {});

}  // namespace consola
