/*
 * Converts text at run time between UTF-8 and code page 850, with the tables and decoder that
 * serve the compile-time literals. Going out, one character becomes one byte; coming back, the
 * same tables are searched in reverse.
 */
#include "consola/texto.hpp"

namespace consola {

namespace {

void anadirUtf8(std::string& destino, char32_t codigo) {
    const auto byte = [&](char32_t bits) { destino += static_cast<char>(bits); };
    if (codigo < 0x80) {
        byte(codigo);
    } else if (codigo < 0x800) {
        byte(0xC0 | (codigo >> 6U));
        byte(0x80 | (codigo & 0x3FU));
    } else {
        byte(0xE0 | (codigo >> 12U));  // code page 850 holds nothing beyond U+FFFF
        byte(0x80 | ((codigo >> 6U) & 0x3FU));
        byte(0x80 | (codigo & 0x3FU));
    }
}

// The character that a code page 850 byte above 0x7F shows.
char32_t deCp850(unsigned char byte) {
    for (char32_t codigo = 0xA0; codigo <= 0xFF; ++codigo) {
        // Byte 0x82 stands at index 0x49, so it gives U+00E9.
        if (detalle::latin1EnCp850[codigo - 0xA0] == byte) {
            return codigo;
        }
    }
    for (const detalle::CaracterDeCp850& caracter : detalle::masAllaDeLatin1) {
        if (caracter.byte == byte) {
            return caracter.codigo;
        }
    }
    return '?';  // every byte has its character: not reached
}

}  // namespace

std::string aLaConsola(std::string_view utf8) {
    if constexpr (codificacion == Codificacion::UTF8) {
        return std::string{utf8};
    }
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        // Moves i on by at least one byte even on bad input, so the loop ends; a cut-off E2 82
        // gives two '?'.
        const char32_t codigo = detalle::leerUtf8(utf8, i);
        const unsigned char byte = codigo == detalle::noEsUtf8 ? 0 : detalle::enCp850(codigo);
        // A byte of 0 also means "no such character"; testing codigo keeps a real NUL as NUL.
        bytes += byte == 0 && codigo != 0 ? '?' : static_cast<char>(byte);
    }
    return bytes;
}

std::string deLaConsola(std::string_view bytes) {
    if constexpr (codificacion == Codificacion::UTF8) {
        return std::string{bytes};
    }
    std::string utf8;
    for (const char c : bytes) {
        // Where char is signed, bytes above 0x7F would otherwise be negative and pass as ASCII.
        const auto byte = static_cast<unsigned char>(c);
        anadirUtf8(utf8, byte < 0x80 ? byte : deCp850(byte));
    }
    return utf8;
}

}  // namespace consola
