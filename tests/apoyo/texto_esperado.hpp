#pragma once

// The tests spell the programs' expected texts in UTF-8, as people read
// them, and compare bytes after this conversion to the encoding of the build:
// code page 850, or UTF-8 in a build for UTF-8 terminals. It is the tests'
// own, deliberately independent of the programs' conversion: it knows only
// the characters these programs use.

#include <stdexcept>
#include <string>
#include <string_view>

namespace pruebas {

#ifdef CONSOLA_UTF8
inline constexpr bool consolaUtf8 = true;
#else
inline constexpr bool consolaUtf8 = false;
#endif

// Of two spellings of the same bytes, the one of this build's encoding.
inline std::string_view segunCodificacion(std::string_view cp850, std::string_view utf8) {
    return consolaUtf8 ? utf8 : cp850;
}

inline std::string enConsola(std::string_view utf8) {
    if (consolaUtf8) {
        return std::string{utf8};
    }
    struct Par {
        std::string_view utf8;
        char cp850;
    };
    constexpr Par tabla[] = {
        {"á", '\xA0'}, {"é", '\x82'}, {"ó", '\xA2'}, {"ú", '\xA3'},
        {"ñ", '\xA4'}, {"¿", '\xA8'}, {"¡", '\xAD'},
    };
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            bytes += utf8[i++];
            continue;
        }
        bool hallado = false;
        for (const Par& par : tabla) {
            if (utf8.substr(i).starts_with(par.utf8)) {
                bytes += par.cp850;
                i += par.utf8.size();
                hallado = true;
                break;
            }
        }
        if (!hallado) {
            throw std::invalid_argument{"unexpected character in an expected text"};
        }
    }
    return bytes;
}

}  // namespace pruebas
