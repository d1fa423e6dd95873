#pragma once

// How the division program reads what is typed: its numbers, by one grammar
// whatever the standard library, and its answers as a Spanish speaker types
// them. Not the lesson; the conversation calls it.

#include <iosfwd>
#include <stdexcept>

namespace excepciones {

// Thrown for a number too large for a double (1e400). what() is the message
// for the user, in console text.
class NumeroDemasiadoGrande : public std::runtime_error {
public:
    NumeroDemasiadoGrande();
};

// Reads a number into numero. A number is, after white space,
//
//     [+|-] digits [. [digits]] [(e|E) [+|-] digits]
//     [+|-] . digits [(e|E) [+|-] digits]
//
// that is, ordinary decimal or exponent notation: inf, nan and hexadecimal
// are not numbers. A number ends at the first character that cannot go on
// with it, which stays unread ("4s" is 4, then s); a number that stops
// halfway ("1e", "-", ".") is not a number.
//
// False at the end of the input or at what is not a number, which end the
// conversation quietly; the stream has failed then. A number too small for
// a double reads as the nearest one, 0 in the end; one too large throws
// NumeroDemasiadoGrande.
bool leerNumero(std::istream& entrada, double& numero);

// The answer to a yes/no question: its first character, with the rest of
// the word skipped, so that "si", "sí" and "no" read as typed. The character
// is sinRespuesta at the end of the input.
char leerRespuesta(std::istream& entrada, char sinRespuesta);

}  // namespace excepciones
