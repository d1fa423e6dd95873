#pragma once

// The console these programs are written for shows code page 850, so every
// text they write must be code page 850 bytes. The sources keep the texts
// readable, in UTF-8, and the literal suffix _consola converts them while
// compiling:
//
//     salida << "Una expresión legal RPN es: 12 5 + f\n"_consola;
//
// The conversion runs in the compiler, so every compiler gives the same bytes
// and a character that code page 850 lacks stops the build, with a message
// that names it: CaracterQueLaConsolaNoTiene<'U', '+', '2', '0', '2', '6'>
// for an ellipsis.
//
// A build for the UTF-8 terminals of Linux and macOS (CONSOLA_UTF8) keeps the
// texts as they are, after the same check, so that a text that builds in one
// encoding builds in the other.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace consola {

enum class Codificacion { CP850, UTF8 };

#ifdef CONSOLA_UTF8
inline constexpr Codificacion codificacion = Codificacion::UTF8;
#else
inline constexpr Codificacion codificacion = Codificacion::CP850;
#endif

// A string literal carried as a template argument.
template <std::size_t N>
struct LiteralUtf8 {
    char bytes[N]{};

    // Implicit on purpose: it is what turns "..." into a template argument.
    consteval LiteralUtf8(const char (&literal)[N]) { std::copy_n(literal, N, bytes); }

    [[nodiscard]] constexpr std::string_view vista() const { return {bytes, N - 1}; }
};

// The converted text; never longer than its UTF-8 source.
template <std::size_t N>
struct TextoConsola {
    std::array<char, N> bytes{};
    std::size_t longitud = 0;
};

namespace detalle {

// Code page 850 holds all of Latin-1: the byte for each of U+00A0 to U+00FF.
inline constexpr std::array<unsigned char, 96> latin1EnCp850{
    0xFF, 0xAD, 0xBD, 0x9C, 0xCF, 0xBE, 0xDD, 0xF5, 0xF9, 0xB8, 0xA6, 0xAE, 0xAA, 0xF0, 0xA9, 0xEE,
    0xF8, 0xF1, 0xFD, 0xFC, 0xEF, 0xE6, 0xF4, 0xFA, 0xF7, 0xFB, 0xA7, 0xAF, 0xAC, 0xAB, 0xF3, 0xA8,
    0xB7, 0xB5, 0xB6, 0xC7, 0x8E, 0x8F, 0x92, 0x80, 0xD4, 0x90, 0xD2, 0xD3, 0xDE, 0xD6, 0xD7, 0xD8,
    0xD1, 0xA5, 0xE3, 0xE0, 0xE2, 0xE5, 0x99, 0x9E, 0x9D, 0xEB, 0xE9, 0xEA, 0x9A, 0xED, 0xE8, 0xE1,
    0x85, 0xA0, 0x83, 0xC6, 0x84, 0x86, 0x91, 0x87, 0x8A, 0x82, 0x88, 0x89, 0x8D, 0xA1, 0x8C, 0x8B,
    0xD0, 0xA4, 0x95, 0xA2, 0x93, 0xE4, 0x94, 0xF6, 0x9B, 0x97, 0xA3, 0x96, 0x81, 0xEC, 0xE7, 0x98,
};

// And the 32 characters beyond Latin-1 that it holds: ı, ƒ, ‗, and the
// lines and blocks that draw boxes.
struct CaracterDeCp850 {
    char32_t codigo;
    unsigned char byte;
};
inline constexpr std::array<CaracterDeCp850, 32> masAllaDeLatin1{{
    {0x0131, 0xD5}, {0x0192, 0x9F}, {0x2017, 0xF2}, {0x2500, 0xC4}, {0x2502, 0xB3}, {0x250C, 0xDA},
    {0x2510, 0xBF}, {0x2514, 0xC0}, {0x2518, 0xD9}, {0x251C, 0xC3}, {0x2524, 0xB4}, {0x252C, 0xC2},
    {0x2534, 0xC1}, {0x253C, 0xC5}, {0x2550, 0xCD}, {0x2551, 0xBA}, {0x2554, 0xC9}, {0x2557, 0xBB},
    {0x255A, 0xC8}, {0x255D, 0xBC}, {0x2560, 0xCC}, {0x2563, 0xB9}, {0x2566, 0xCB}, {0x2569, 0xCA},
    {0x256C, 0xCE}, {0x2580, 0xDF}, {0x2584, 0xDC}, {0x2588, 0xDB}, {0x2591, 0xB0}, {0x2592, 0xB1},
    {0x2593, 0xB2}, {0x25A0, 0xFE},
}};

constexpr unsigned byte(std::string_view texto, std::size_t i) {
    return static_cast<unsigned char>(texto[i]);
}

// Where bytes that are not UTF-8 stand.
inline constexpr char32_t noEsUtf8 = 0xFFFFFFFF;

// The character that starts at utf8[i], which i then passes; noEsUtf8 where
// the bytes there are not UTF-8.
constexpr char32_t leerUtf8(std::string_view utf8, std::size_t& i) {
    const unsigned primero = byte(utf8, i++);
    if (primero < 0x80) {
        return primero;
    }
    const std::size_t siguen = primero < 0xC2 ? 9 : primero < 0xE0 ? 1 : primero < 0xF0 ? 2 : 3;
    if (primero > 0xF4 || siguen > 3 || siguen > utf8.size() - i) {
        return noEsUtf8;
    }
    char32_t codigo = primero & (0x3FU >> siguen);
    for (std::size_t k = 0; k < siguen; ++k) {
        if ((byte(utf8, i) & 0xC0U) != 0x80) {
            return noEsUtf8;
        }
        codigo = (codigo << 6U) | (byte(utf8, i++) & 0x3FU);
    }
    constexpr std::array<char32_t, 4> menor{0, 0x80, 0x800, 0x10000};  // shorter is overlong
    return codigo < menor[siguen] ? noEsUtf8 : codigo;
}

// The byte of a character in code page 850, or 0 where it has none.
constexpr unsigned char enCp850(char32_t codigo) {
    if (codigo < 0x80) {
        return static_cast<unsigned char>(codigo);
    }
    if (codigo >= 0xA0 && codigo <= 0xFF) {
        return latin1EnCp850[codigo - 0xA0];
    }
    for (const CaracterDeCp850& caracter : masAllaDeLatin1) {
        if (caracter.codigo == codigo) {
            return caracter.byte;
        }
    }
    return 0;
}

// The first character of a text that cannot be written: noEsUtf8, or one
// that code page 850 lacks; 0 where every one can. (A NUL in the text is
// ASCII, and code page 850 has it.)
constexpr char32_t primeroQueFalta(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t codigo = leerUtf8(utf8, i);
        if (codigo == noEsUtf8 || (codigo != 0 && enCp850(codigo) == 0)) {
            return codigo;
        }
    }
    return 0;
}

// Instantiated only for a text that cannot be converted, so that the
// compiler's message names it: CaracterQueLaConsolaNoTiene<'U', '+', '2',
// '0', '2', '6'> for an ellipsis, U+2026.
template <char... codigo>
struct CaracterQueLaConsolaNoTiene {
    static_assert(sizeof...(codigo) == 0,
                  "a \"...\"_consola text holds a character that code page 850 lacks; its code "
                  "point, U+XXXX, is in the template arguments of CaracterQueLaConsolaNoTiene");
};

template <bool siempreFalso>
struct TextoQueNoEsUtf8 {
    static_assert(siempreFalso, "a \"...\"_consola text holds bytes that are not UTF-8");
};

constexpr char cifraHexadecimal(char32_t codigo, std::size_t cual) {
    return "0123456789ABCDEF"[(codigo >> (4 * cual)) & 0xFU];
}

template <char32_t codigo, std::size_t... cifras>
constexpr void nombrarElQueFalta(std::index_sequence<cifras...> /*cuatroOSeis*/) {
    static_cast<void>(
        CaracterQueLaConsolaNoTiene<'U', '+',
                                    cifraHexadecimal(codigo, sizeof...(cifras) - 1 - cifras)...>{});
}

template <char32_t falta>
constexpr void rechazar() {
    if constexpr (falta == noEsUtf8) {
        static_cast<void>(TextoQueNoEsUtf8<falta != noEsUtf8>{});
    } else {
        nombrarElQueFalta<falta>(std::make_index_sequence<(falta > 0xFFFF ? 6 : 4)>{});
    }
}

// Evaluated while compiling only, for a text that primeroQueFalta() passed.
template <std::size_t N>
consteval TextoConsola<N> convertir(const LiteralUtf8<N>& fuente) {
    TextoConsola<N> texto;
    const std::string_view utf8 = fuente.vista();
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t inicio = i;
        const char32_t codigo = leerUtf8(utf8, i);
        if constexpr (codificacion == Codificacion::CP850) {
            texto.bytes[texto.longitud++] = static_cast<char>(enCp850(codigo));
        } else {
            const std::string_view caracter = utf8.substr(inicio, i - inicio);
            caracter.copy(texto.bytes.data() + texto.longitud, caracter.size());
            texto.longitud += caracter.size();
        }
    }
    return texto;
}

}  // namespace detalle

// One converted copy per distinct literal, in static storage.
template <LiteralUtf8 fuente>
inline constexpr TextoConsola textoConsola = detalle::convertir(fuente);

inline namespace literales {

// A text that cannot be converted stops the build, in either encoding, so
// that a text that builds in one builds in the other.
template <LiteralUtf8 fuente>
constexpr std::string_view operator""_consola() {
    constexpr char32_t falta = detalle::primeroQueFalta(fuente.vista());
    if constexpr (falta != 0) {
        detalle::rechazar<falta>();
    }
    return {textoConsola<fuente>.bytes.data(), textoConsola<fuente>.longitud};
}

}  // namespace literales

// The same conversion at run time, for a text known only then (the
// exercises' judge writes its cases' texts and the programs' output): a
// character that code page 850 lacks, or bytes that are not UTF-8, become
// '?'. In a UTF-8 build the text stays as it is.
std::string aLaConsola(std::string_view utf8);

// And back: bytes the console shows, as UTF-8. In a UTF-8 build they stay
// as they are, valid or not.
std::string deLaConsola(std::string_view bytes);

}  // namespace consola
