#pragma once

#include <cstdint>
#include <optional>

namespace calculadora {

// Los códigos de operación que la rutina de la calculadora pasa al motor.
enum Operacion : std::uint8_t { SUMA = 0, RESTA = 1, PRODUCTO = 2, COCIENTE = 3 };

// La operación que representa un carácter de una expresión. FlujoFichas
// convierte con esta función cada carácter en su operación; simbolo(), más
// abajo, hace lo contrario, para que un mensaje nombre la operación por su
// carácter.
constexpr std::optional<Operacion> operacionDe(int caracter) {
    switch (caracter) {
        case '+': return SUMA;
        case '-': return RESTA;
        case '*': return PRODUCTO;
        case '/': return COCIENTE;
        default: return std::nullopt;
    }
}

// El carácter que representa la operación: el mismo que operacionDe() lee.
constexpr char simbolo(Operacion operacion) {
    switch (operacion) {
        case SUMA: return '+';
        case RESTA: return '-';
        case PRODUCTO: return '*';
        case COCIENTE: return '/';
    }
    return '?';  // un número convertido a Operacion que no es ninguno de sus enumeradores
}

}  // namespace calculadora
