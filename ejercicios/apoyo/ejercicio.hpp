#pragma once

// What every exercise's test shares: the real program run with an input, as
// a user runs it, its bytes compared with what the exercise asks, and a
// failure said in Spanish: what the program wrote, what the exercise asks,
// where they part, and what to change where.

#include <ostream>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "apoyo/texto_esperado.hpp"
#include "e2e/programas.hpp"

namespace ejercicios {

// How much of its standard output a case gives: all of it, or how it
// begins, where what follows is other exercises' business.
enum class Salida { ENTERA, PRINCIPIO };

// A run that the exercise asks for: the input, and what the program must
// then write, in UTF-8 as people read it, and its exit status.
struct Caso {
    const char* nombre;  // ASCII: it names the test
    std::string entrada;
    std::string salida;
    std::string errores;
    int estado;
    Salida cuanta = Salida::ENTERA;
};

void PrintTo(const Caso& caso, std::ostream* os);

// The calculator's banner, which every one of its runs writes first.
inline constexpr std::string_view bannerCalculadora =
    "Ejercicio 14: ejemplo de calculadora RPN.\n"
    "Una expresión legal RPN es: 12 5 + f\n"
    "que suma 12 con 5.\n\n> ";

// What the calculator writes: its banner, then resto.
std::string trasElBanner(std::string_view resto);

// The division program's texts.
inline constexpr std::string_view tituloDivision = "Programa auxiliar 3: manejo de excepciones.\n";
inline constexpr std::string_view peticion =
    "\nEntre dos números separados\npor un espacio en blanco: ";
inline constexpr std::string_view pregunta = "\n\n¿Una vez más? (s/n)> ";

// What the division program writes: its title and its first request, then
// resto.
std::string trasLaPeticion(std::string_view resto);

// Runs the program with the case's input. Where it writes what the case
// asks, nothing happens; otherwise the test fails there, showing in Spanish
// what the program wrote and what the exercise asks, where they part, and
// then queFalta: what is missing, and in which file and function to look.
void comprobar(pruebas::Programa programa, const Caso& caso, std::string_view queFalta,
               std::source_location donde = std::source_location::current());

// The same for a program given by its command line, one that may not exist
// yet: then the failure says so, and queFalta.
void comprobar(const std::vector<std::string>& orden, const Caso& caso, std::string_view queFalta,
               std::source_location donde = std::source_location::current());

}  // namespace ejercicios
