#pragma once

// The calculator's fast reading. The token stream (FlujoFichas) takes and
// looks at characters one at a time, and would work the same over
// istream::get and istream::peek alone, only slower: each of those calls
// checks the stream's state and goes through its buffer. This reader copies
// what the stream's buffer already holds into a block of its own and hands
// it out from there, so that a character costs a comparison and a load.
//
// It asks the stream for nothing more than its buffer holds, so a line typed
// at a terminal is acted on when Enter is pressed; and when it is done it
// gives back to the stream what it copied and did not hand out, so the input
// after the calculator's f stays unread.

#include <array>
#include <istream>
#include <streambuf>

namespace calculadora {

class LectorRapido {
public:
    // What tomar() and mirar() give at the end of the input.
    static constexpr int fin = std::istream::traits_type::eof();

    explicit LectorRapido(std::istream& origen);
    ~LectorRapido();
    LectorRapido(const LectorRapido&) = delete;
    LectorRapido& operator=(const LectorRapido&) = delete;
    LectorRapido(LectorRapido&&) = delete;
    LectorRapido& operator=(LectorRapido&&) = delete;

    class Lectura;

private:
    // What was copied, [desde, hasta): empty only at the end of the input.
    struct Copia {
        const char* desde;
        const char* hasta;
    };

    Copia copiar();

    std::istream& entrada;
    std::streambuf* bufer = nullptr;  // none when the stream could not be read at all
    std::array<char, 4096> bloque{};
    // The next character to hand out, and the end of what was copied, as the
    // last Lectura left them.
    const char* cursor = bloque.data();
    const char* hasta = bloque.data();
};

// A reading in progress, for as long as a function reads: it takes and looks
// at characters through a cursor of its own, which the compiler can keep in
// a register, and hands it back to the reader when it ends.
class LectorRapido::Lectura {
public:
    explicit Lectura(LectorRapido& de) : lector{de}, cursor{de.cursor}, hasta{de.hasta} {}
    ~Lectura() {
        lector.cursor = cursor;
        lector.hasta = hasta;
    }
    Lectura(const Lectura&) = delete;
    Lectura& operator=(const Lectura&) = delete;
    Lectura(Lectura&&) = delete;
    Lectura& operator=(Lectura&&) = delete;

    // The next character, taken: a byte from 0 to 255, or fin. Throws
    // std::ios_base::failure when the stream's buffer fails.
    int tomar() {
        if (cursor == hasta && !rellenar()) {
            return fin;
        }
        return aByte(*cursor++);
    }

    // The next character, left to be taken.
    int mirar() {
        if (cursor == hasta && !rellenar()) {
            return fin;
        }
        return aByte(*cursor);
    }

    // Takes the character that mirar() has just shown, which was not fin.
    void avanzar() { ++cursor; }

private:
    static int aByte(char c) { return static_cast<unsigned char>(c); }

    bool rellenar() {
        const Copia copia = lector.copiar();
        cursor = copia.desde;
        hasta = copia.hasta;
        return cursor != hasta;
    }

    LectorRapido& lector;
    const char* cursor;
    const char* hasta;
};

}  // namespace calculadora
