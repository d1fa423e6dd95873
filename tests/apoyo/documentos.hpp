#pragma once

// The project's documents as the tests read them: the fenced blocks of a
// Markdown file, so that what a README shows is held to what the programs do.

#include <string>
#include <string_view>
#include <vector>

namespace pruebas {

struct Bloque {
    std::string lenguaje;  // what follows the opening ```: "sh", "text"
    std::string texto;     // its lines, each with its line feed
    int linea;             // where it opens, counted from 1
};

// The file of the project's sources, read whole; empty if it is not there.
std::string documento(std::string_view nombre);

// The texts a learner reads, by their names in the project's sources:
// README.es.md, each exercise's statement, hints and cases, the teachers'
// guide, the judge's explanations of the compiler's errors and the lessons'
// READMEs. GLOSARIO.md is not one of them here: it
// quotes the words it refuses.
std::vector<std::string> textosDeQuienAprende();

// Every fenced block of a Markdown text, in order.
std::vector<Bloque> bloques(std::string_view markdown);

}  // namespace pruebas
