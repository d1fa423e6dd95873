#include "consola/texto.hpp"

#include <array>

namespace consola {

namespace {

// The character of each byte of code page 850 from 0x80 on, as published;
// below 0x80 it is ASCII.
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

unsigned byte(const char* texto, std::size_t i) { return static_cast<unsigned char>(texto[i]); }

// The character that starts at texto[desde], of the largo bytes of texto:
// how many bytes it takes and its code point, when valido. Where the bytes
// are no character, largo is how far they went as one, which one sustituto
// stands for; cortado, when the text ends before the character does.
struct Caracter {
    std::size_t largo;
    char32_t codigo;
    bool valido;
    bool cortado;
};

Caracter leerCaracter(const char* texto, std::size_t largo, std::size_t desde) {
    const unsigned primero = byte(texto, desde);
    Caracter caracter{.largo = 1, .codigo = primero, .valido = primero < 0x80, .cortado = false};
    if (primero < 0xC2 || primero > 0xF4) {
        return caracter;  // ASCII, or a byte that starts no character
    }
    const std::size_t siguen = primero < 0xE0 ? 1 : primero < 0xF0 ? 2 : 3;
    caracter.codigo = primero & (0x3FU >> siguen);
    for (; caracter.largo <= siguen; ++caracter.largo) {
        if (desde + caracter.largo == largo) {
            caracter.cortado = true;
            return caracter;
        }
        const unsigned siguiente = byte(texto, desde + caracter.largo);
        if ((siguiente & 0xC0U) != 0x80) {
            return caracter;
        }
        caracter.codigo = (caracter.codigo << 6U) | (siguiente & 0x3FU);
    }
    constexpr std::array<char32_t, 4> menor{0, 0x80, 0x800, 0x10000};  // shorter is overlong
    caracter.valido = caracter.codigo >= menor[siguen];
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

}  // namespace

char enCp850(char32_t codigo) {
    if (codigo < 0x80) {
        return static_cast<char>(codigo);
    }
    for (std::size_t i = 0; i < cp850.size(); ++i) {
        if (cp850[i] == codigo) {
            return static_cast<char>(0x80 + i);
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
        anadirUtf8(utf8, caracter < 0x80 ? caracter : cp850[caracter - 0x80U]);
    }
    return utf8;
}

}  // namespace consola
