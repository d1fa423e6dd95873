#include "consola/texto.hpp"

#include <array>

namespace consola {

namespace {

// Code page 850 holds all of Latin-1: the byte for each of U+00A0 to U+00FF.
constexpr std::array<unsigned char, 96> latin1EnCp850{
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
constexpr std::array<CaracterDeCp850, 32> masAllaDeLatin1{{
    {0x0131, 0xD5}, {0x0192, 0x9F}, {0x2017, 0xF2}, {0x2500, 0xC4}, {0x2502, 0xB3}, {0x250C, 0xDA},
    {0x2510, 0xBF}, {0x2514, 0xC0}, {0x2518, 0xD9}, {0x251C, 0xC3}, {0x2524, 0xB4}, {0x252C, 0xC2},
    {0x2534, 0xC1}, {0x253C, 0xC5}, {0x2550, 0xCD}, {0x2551, 0xBA}, {0x2554, 0xC9}, {0x2557, 0xBB},
    {0x255A, 0xC8}, {0x255D, 0xBC}, {0x2560, 0xCC}, {0x2563, 0xB9}, {0x2566, 0xCB}, {0x2569, 0xCA},
    {0x256C, 0xCE}, {0x2580, 0xDF}, {0x2584, 0xDC}, {0x2588, 0xDB}, {0x2591, 0xB0}, {0x2592, 0xB1},
    {0x2593, 0xB2}, {0x25A0, 0xFE},
}};

unsigned byte(const char* texto, std::size_t i) { return static_cast<unsigned char>(texto[i]); }

// The bounds of the byte after a character's first, which rule out the
// overlong forms and the surrogates: the rest are any continuation byte.
struct Rango {
    unsigned menor;
    unsigned mayor;
};
Rango segundoTras(unsigned primero) {
    switch (primero) {
        case 0xE0: return {0xA0, 0xBF};
        case 0xED: return {0x80, 0x9F};
        case 0xF0: return {0x90, 0xBF};
        case 0xF4: return {0x80, 0x8F};
        default: return {0x80, 0xBF};
    }
}

// The character that starts at texto[desde], of the largo bytes of texto:
// how many bytes it takes and its code point, when valido. When the bytes go
// on as no character, largo is how far they went, which one sustituto
// stands for; cortado, when the text ends before the character does.
struct Caracter {
    std::size_t largo;
    char32_t codigo;
    bool valido;
    bool cortado;
};

Caracter leerCaracter(const char* texto, std::size_t largo, std::size_t desde) {
    const unsigned primero = byte(texto, desde);
    if (primero < 0x80) {
        return {.largo = 1, .codigo = primero, .valido = true, .cortado = false};
    }
    Caracter caracter{.largo = 1, .codigo = 0, .valido = false, .cortado = false};
    if (primero < 0xC2 || primero > 0xF4) {
        return caracter;
    }
    const std::size_t siguen = primero < 0xE0 ? 1 : primero < 0xF0 ? 2 : 3;
    caracter.codigo = primero & (0x3FU >> siguen);
    for (Rango rango = segundoTras(primero); caracter.largo <= siguen; rango = {0x80, 0xBF}) {
        if (desde + caracter.largo == largo) {
            caracter.cortado = true;
            return caracter;
        }
        const unsigned siguiente = byte(texto, desde + caracter.largo);
        if (siguiente < rango.menor || siguiente > rango.mayor) {
            return caracter;
        }
        caracter.codigo = (caracter.codigo << 6U) | (siguiente & 0x3FU);
        ++caracter.largo;
    }
    caracter.valido = true;
    return caracter;
}

void anadirUtf8(std::string& destino, char32_t codigo) {
    const auto poner = [&](char32_t bits) { destino += static_cast<char>(bits); };
    if (codigo < 0x80) {
        poner(codigo);
    } else if (codigo < 0x800) {
        poner(0xC0 | (codigo >> 6U));
        poner(0x80 | (codigo & 0x3FU));
    } else {
        poner(0xE0 | (codigo >> 12U));  // code page 850 holds nothing beyond U+FFFF
        poner(0x80 | ((codigo >> 6U) & 0x3FU));
        poner(0x80 | (codigo & 0x3FU));
    }
}

// The character that a code page 850 byte above 0x7F shows.
char32_t deCp850(unsigned char caracter) {
    for (std::size_t i = 0; i < latin1EnCp850.size(); ++i) {
        if (latin1EnCp850[i] == caracter) {
            return static_cast<char32_t>(0xA0 + i);
        }
    }
    for (const CaracterDeCp850& otro : masAllaDeLatin1) {
        if (otro.byte == caracter) {
            return otro.codigo;
        }
    }
    return sustituto;  // every byte has its character: not reached
}

}  // namespace

char enCp850(char32_t codigo) {
    if (codigo < 0x80) {
        return static_cast<char>(codigo);
    }
    if (codigo >= 0xA0 && codigo <= 0xFF) {
        return static_cast<char>(latin1EnCp850[codigo - 0xA0]);
    }
    for (const CaracterDeCp850& caracter : masAllaDeLatin1) {
        if (caracter.codigo == codigo) {
            return static_cast<char>(caracter.byte);
        }
    }
    return sustituto;
}

Convertido aCp850(char* texto, std::size_t largo, bool final) {
    Convertido hecho{.leidos = 0, .escritos = 0};
    while (hecho.leidos < largo) {
        const Caracter caracter = leerCaracter(texto, largo, hecho.leidos);
        if (caracter.cortado && !final) {
            break;  // the next piece completes it
        }
        texto[hecho.escritos++] = caracter.valido ? enCp850(caracter.codigo) : sustituto;
        hecho.leidos += caracter.largo;
    }
    return hecho;
}

std::string aLaConsola(std::string_view utf8) {
    std::string bytes{utf8};
    if constexpr (codificacion == Codificacion::CP850) {
        bytes.resize(aCp850(bytes.data(), bytes.size(), true).escritos);
    }
    return bytes;
}

std::string deLaConsola(std::string_view bytes) {
    if constexpr (codificacion == Codificacion::UTF8) {
        return std::string{bytes};
    }
    std::string utf8;
    for (const char c : bytes) {
        const auto caracter = static_cast<unsigned char>(c);
        anadirUtf8(utf8, caracter < 0x80 ? caracter : deCp850(caracter));
    }
    return utf8;
}

}  // namespace consola
