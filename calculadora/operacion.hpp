#pragma once

#include <cstdint>
#include <optional>

namespace calculadora {

// The operation codes that the main routine hands to the engine.
enum Operacion : std::uint8_t { SUMA = 0, RESTA = 1, PRODUCTO = 2, COCIENTE = 3 };

// The operation that a character of an expression stands for. Each
// operation's character is written here and nowhere else: the token stream
// reads them through this function, and a message names an operation by its
// character through simbolo().
constexpr std::optional<Operacion> operacionDe(int caracter) {
    switch (caracter) {
        case '+': return SUMA;
        case '-': return RESTA;
        case '*': return PRODUCTO;
        case '/': return COCIENTE;
        default: return std::nullopt;
    }
}

// The character that stands for the operation, as operacionDe() has it.
constexpr char simbolo(Operacion operacion) {
    for (char caracter = ' '; caracter <= '~'; ++caracter) {
        if (operacionDe(caracter) == operacion) {
            return caracter;
        }
    }
    return '?';  // an operation that no character stands for
}

}  // namespace calculadora
