/*
 * Turns expected text written in UTF-8 into the bytes of the build's encoding, compares them with
 * what a program wrote and explains any difference. dice() converts through enConsola() and hands
 * the result to mismosBytes(), which on a mismatch shows the bytes around the split and then both
 * texts in readable form. One table serves both directions: indexed by byte to show code page 850
 * as UTF-8, and searched by character to encode it.
 */
#include "apoyo/texto_esperado.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace pruebas {

namespace {

// Code page 850 as published: the character of each byte from 0x80 to 0xFF.
// Below 0x80 it is ASCII.
constexpr std::array<char32_t, 128> cp850{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,  // B0
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,  // C8
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,  // D0
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,  // D8
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,  // E0
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,  // E8
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,  // F0
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// Where char is signed, a byte such as 0xE9 would be negative and break the range tests and the
// table index; i must be below the size.
std::uint8_t byte(std::string_view texto, std::size_t i) {
    return static_cast<std::uint8_t>(texto[i]);
}

// The character that starts at texto[i], and where the next one starts;
// nothing where the bytes there are not UTF-8.
struct Caracter {
    char32_t codigo;
    std::size_t siguiente;
};

std::optional<Caracter> leerUtf8(std::string_view texto, std::size_t i) {
    const std::uint8_t primero = byte(texto, i);
    if (primero < 0x80) {
        return Caracter{primero, i + 1};
    }
    // The length comes from the lead byte. 0x80 to 0xBF only continue a character, 0xC0 and 0xC1
    // could only start overlong forms, and 0xF5 upwards would pass U+10FFFF, so these give 0.
    const std::size_t largo = primero < 0xC2   ? 0
                              : primero < 0xE0 ? 2
                              : primero < 0xF0 ? 3
                              : primero < 0xF5 ? 4
                                               : 0;
    // A character cut off by the end of the text is refused here, before the loop could read past
    // it.
    if (largo == 0 || i + largo > texto.size()) {
        return std::nullopt;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. For
    // C3 B1, 0xC3 leaves 3, and 3 << 6 joined with 0x31 gives U+00F1.
    char32_t codigo = primero & (0x7FU >> largo);
    for (std::size_t k = 1; k < largo; ++k) {
        if ((byte(texto, i + k) & 0xC0U) != 0x80) {
            return std::nullopt;
        }
        codigo = (codigo << 6U) | (byte(texto, i + k) & 0x3FU);
    }
    return Caracter{codigo, i + largo};
}

// Writes three bytes at most, enough for the table's characters, the highest being U+25A0; codigo
// must stay below 0x10000.
void escribirUtf8(char32_t codigo, std::string& destino) {
    if (codigo < 0x80) {
        destino += static_cast<char>(codigo);
    } else if (codigo < 0x800) {
        destino += static_cast<char>(0xC0U | (codigo >> 6U));
        destino += static_cast<char>(0x80U | (codigo & 0x3FU));
    } else {
        destino += static_cast<char>(0xE0U | (codigo >> 12U));
        destino += static_cast<char>(0x80U | ((codigo >> 6U) & 0x3FU));
        destino += static_cast<char>(0x80U | (codigo & 0x3FU));
    }
}

// The position in the table gives the byte: U+00E9 is at index 2, so it becomes 0x82.
std::optional<char> byteDeCp850(char32_t codigo) {
    if (codigo < 0x80) {
        return static_cast<char>(codigo);
    }
    const auto* hallado = std::find(cp850.begin(), cp850.end(), codigo);
    if (hallado == cp850.end()) {
        return std::nullopt;
    }
    return static_cast<char>(0x80 + (hallado - cp850.begin()));
}

std::string hexadecimal(unsigned valor, int cifras) {
    std::array<char, 16> texto{};
    // cifras is a minimum width, not a limit: with 4, 0xE9 gives 00E9 but 0x1F600 keeps its five
    // digits.
    std::snprintf(texto.data(), texto.size(), "%0*X", cifras, valor);
    return texto.data();
}

// The line feed stays as it is, so that the report keeps the lines of the text.
void escapar(std::uint8_t c, std::string& destino) {
    switch (c) {
        case '\n': destino += '\n'; break;
        case '\r': destino += "\\r"; break;
        case '\t': destino += "\\t"; break;
        default: destino += "\\x" + hexadecimal(c, 2); break;
    }
}

// Eight bytes on either side of where two texts part, in hexadecimal, with
// the first that differs in brackets.
std::string entorno(std::string_view texto, std::size_t donde) {
    // Near the start, donde - 8 would wrap around, being unsigned, and the loop would show
    // nothing.
    const std::size_t desde = donde < 8 ? 0 : donde - 8;
    std::string linea;
    for (std::size_t i = desde; i < std::min(texto.size(), donde + 8); ++i) {
        const std::string hex = hexadecimal(byte(texto, i), 2);
        linea += i == donde ? "[" + hex + "] " : hex + " ";
    }
    // When one text is the beginning of the other, the shorter has no byte at donde to put in
    // brackets.
    return linea + (donde >= texto.size() ? "[end]" : "");
}

// The bytes as UTF-8 text, code page 850 converted where enCp850, with
// control characters escaped.
std::string comoTexto(std::string_view bytes, bool enCp850) {
    std::string texto;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t c = byte(bytes, i);
        const std::optional<Caracter> caracter =
            c < 0x80 || enCp850 ? std::nullopt : leerUtf8(bytes, i);
        // 0x7F is left out because it is a control character too, and ends up escaped.
        if (c >= 0x20 && c < 0x7F) {
            texto += static_cast<char>(c);
        } else if (c >= 0x80 && enCp850) {
            escribirUtf8(cp850[c - 0x80U], texto);
        } else if (caracter) {
            // A valid character is copied whole, and the continue skips the ++i that would land
            // past its successor's first byte.
            texto.append(bytes.substr(i, caracter->siguiente - i));
            i = caracter->siguiente;
            continue;
        } else {
            escapar(c, texto);  // a control character, or bytes that are not UTF-8
        }
        ++i;
    }
    return texto;
}

// Says, once, why the expected text cannot be right, and gives the note
// that stands in its place.
std::string textoImposible(std::string_view utf8, std::string_view motivo) {
    std::string nota = "<" + std::string{motivo} + ">";
    // Expected texts may also be built outside a running test, as in a table of parameters; there
    // is no test to fail then, and only the note is returned.
    if (testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << "The expected text \"" << comoTexto(utf8, false) << "\" holds " << motivo
                      << ", so no program can write it: write the text with characters of code "
                         "page 850.";
    }
    return nota;
}

}  // namespace

std::string enConsola(std::string_view utf8) {
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::optional<Caracter> caracter = leerUtf8(utf8, i);
        if (!caracter) {
            return textoImposible(utf8, "bytes that are not UTF-8 at byte " + std::to_string(i));
        }
        // Looked up in a UTF-8 build as well, though the byte goes unused there, so that both
        // builds refuse the same characters.
        const std::optional<char> enCp850 = byteDeCp850(caracter->codigo);
        if (!enCp850) {
            return textoImposible(
                utf8, "U+" + hexadecimal(caracter->codigo, 4) + ", which code page 850 lacks");
        }
        if (consolaUtf8) {
            bytes.append(utf8.substr(i, caracter->siguiente - i));
        } else {
            bytes += *enCp850;
        }
        i = caracter->siguiente;
    }
    return bytes;
}

std::string legible(std::string_view bytes) { return comoTexto(bytes, !consolaUtf8); }

testing::AssertionResult mismosBytes(const char* expresionObtenida, const char* expresionEsperada,
                                     std::string_view obtenido, std::string_view esperado) {
    if (obtenido == esperado) {
        return testing::AssertionSuccess();
    }
    // Given both ends, mismatch stops at the shorter text, so donde may equal the size of one of
    // them.
    const auto* const parten =
        std::mismatch(obtenido.begin(), obtenido.end(), esperado.begin(), esperado.end()).first;
    const auto donde = static_cast<std::size_t>(parten - obtenido.begin());
    const std::string_view antes = obtenido.substr(0, donde);
    const auto linea = std::count(antes.begin(), antes.end(), '\n') + 1;
    // Counts bytes from 1. On the first line rfind gives npos, and npos + 1 wraps to 0. For
    // "ab\ncd" parting at byte 4, the line feed is at 2, so the column is 4 - 3 + 1 = 2.
    const std::size_t columna = donde - (antes.rfind('\n') + 1) + 1;
    return testing::AssertionFailure()
           << expresionObtenida << " is not " << expresionEsperada << ": they part at byte "
           << donde << " (line " << linea << ", column " << columna << ")\n"
           << "  got      " << entorno(obtenido, donde) << "\n"
           << "  expected " << entorno(esperado, donde) << "\n"
           << "got, as text (" << obtenido.size() << " bytes):\n"
           << legible(obtenido) << "\n"
           << "expected, as text (" << esperado.size() << " bytes):\n"
           << legible(esperado);
}

testing::AssertionResult dice(const char* expresionObtenida, const char* expresionEsperada,
                              std::string_view obtenido, std::string_view utf8) {
    // The converted string is a temporary that lives until mismosBytes() returns, so the view of
    // it stays valid.
    return mismosBytes(expresionObtenida, expresionEsperada, obtenido, enConsola(utf8));
}

}  // namespace pruebas
