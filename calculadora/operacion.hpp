#pragma once

#include <cstdint>
#include <optional>

namespace calculadora {

// Los códigos de operación que la rutina principal pasa al motor.
enum Operacion : std::uint8_t { SUMA = 0, RESTA = 1, PRODUCTO = 2, COCIENTE = 3 };

// La operación que representa un carácter de una expresión. El carácter de
// cada operación se escribe aquí y en ningún otro sitio: el flujo de fichas
// los lee con esta función, y un mensaje nombra una operación por su carácter
// con simbolo().
constexpr std::optional<Operacion> operacionDe(int caracter) {
    switch (caracter) {
        case '+': return SUMA;
        case '-': return RESTA;
        case '*': return PRODUCTO;
        case '/': return COCIENTE;
        default: return std::nullopt;
    }
}

// El carácter que representa la operación, según operacionDe().
constexpr char simbolo(Operacion operacion) {
    for (char caracter = ' '; caracter <= '~'; ++caracter) {
        if (operacionDe(caracter) == operacion) {
            return caracter;
        }
    }
    return '?';  // una operación que ningún carácter representa
}

}  // namespace calculadora
