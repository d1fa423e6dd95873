#pragma once

// The built programs, as the end-to-end tests run them: the ones built
// beside the tests or, where EJEMPLOS_PROGRAMAS names a folder, the ones in
// it (an installed package, say). Windows builds (.exe) and WebAssembly ones
// (.js) in that folder run through EJEMPLOS_LANZADOR: "setarch -R wine", or
// "node --no-experimental-fetch".
//
// Programa, one enumerator a program (Programa::CALCULADORA_RPN), comes from
// the build's list of programs, as does programasConstruidos.

#include <string>
#include <string_view>
#include <vector>

#include "apoyo/proceso.hpp"
#include "e2e/programas_construidos.hpp"

namespace pruebas {

// The program's file name, without .exe: "calculadora_rpn".
std::string_view nombre(Programa programa);

// The command line that starts the program.
std::vector<std::string> orden(Programa programa);

// What keeps the programs under test from running, said in one line: the
// folder of EJEMPLOS_PROGRAMAS or a program in it that is not there. Empty
// when all are there.
std::string programasQueFaltan();

// Runs the program. Where Wine could not start it at all, the test says so.
Resultado ejecutar(Programa programa, std::string_view entrada, const Opciones& opciones = {});

// Whether the programs under test are Windows builds, run by Wine.
bool programasDeWindows();

// Whether they are WebAssembly builds (.js), run by node.
bool programasDeLaWeb();

// Why the programs under test cannot run at a pseudo-terminal: a Windows
// console is not one, and node's programs read no terminal of their own.
// Null where they can.
const char* sinTerminal();

// A text as the platform writes it: on Windows the C runtime turns each line
// feed into a carriage return and a line feed.
std::string comoLoEscribe(std::string_view texto);

}  // namespace pruebas
