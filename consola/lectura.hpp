#pragma once

// How the division program reads what is typed: its numbers, with one
// grammar whatever the standard library (libc++ takes "inf", "nan" and
// hexadecimal, libstdc++ does not), and its answers as a Spanish speaker
// types them. Not the lesson, which only calls these.

#include <iosfwd>
#include <stdexcept>

namespace consola {

// Thrown for a number too large for a double (1e400). what() is the
// message for the user.
class NumeroDemasiadoGrande : public std::runtime_error {
public:
    NumeroDemasiadoGrande();
};

// Reads a number into numero. A number is, after the spaces,
//
//     [+|-] digits [. [digits]] [(e|E) [+|-] digits]
//     [+|-] . digits [(e|E) [+|-] digits]
//
// the usual decimal or exponent notation. It ends at the first character
// that cannot go on with it, which is left unread ("4s" is 4, then s); one
// left half written ("1e", "-", ".") is no number.
//
// False at the end of the input or for what is no number, with the stream
// failed. A number too small for a double reads as the nearest, at worst 0;
// one too large throws NumeroDemasiadoGrande.
bool leerNumero(std::istream& entrada, double& numero);

// The answer to a yes-or-no question: its first character, the rest of the
// word skipped, so that "si", "sí" and "no" read as typed. sinRespuesta at
// the end of the input.
char leerRespuesta(std::istream& entrada, char sinRespuesta);

}  // namespace consola
