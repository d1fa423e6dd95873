#pragma once

// How the division program reads what is typed: its pairs of numbers, with
// the checks a careful console program makes, and its answers as a Spanish
// speaker types them. Not the lesson; the conversation calls it.

#include <iosfwd>

namespace excepciones {

// Reads the two numbers of a pair into x and y. False at the end of the
// input or at what is not a number, which end the conversation quietly; a
// number too large for a double (1e400) is a failure, and throws
// consola::Fallo. Before it waits for input, it makes sure someone can still
// read salida: an endless input must not be read for nobody, and it is false
// then too (concluir() says why).
bool leerPar(std::istream& entrada, std::ostream& salida, double& x, double& y);

// The answer to a yes/no question: its first character, with the rest of
// the word skipped, so that "si", "sí" and "no" read as typed. The character
// is sinRespuesta at the end of the input.
char leerRespuesta(std::istream& entrada, char sinRespuesta);

}  // namespace excepciones
