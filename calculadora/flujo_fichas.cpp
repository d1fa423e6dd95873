#include "calculadora/flujo_fichas.hpp"

#include <limits>

#include "consola/texto.hpp"

namespace calculadora {

using consola::operator""_consola;

namespace {

constexpr bool esCifra(int c) { return c >= '0' && c <= '9'; }

constexpr int cifra(int c) { return c - '0'; }

constexpr Ficha operador(Operacion operacion) {
    return {.tipo = Ficha::Tipo::OPERADOR, .operacion = operacion};
}

// An operand is its first digit and all the digits that follow it; the first
// character that is not a digit stays for the next item.
std::int32_t leerOperando(LectorRapido::Lectura& texto, int primeraCifra) {
    constexpr std::int64_t maximo = std::numeric_limits<std::int32_t>::max();
    std::int64_t valor = cifra(primeraCifra);  // room for a digit more than the largest operand
    for (int c = texto.mirar(); esCifra(c); c = texto.mirar()) {
        texto.avanzar();
        valor = valor * 10 + cifra(c);
        if (valor > maximo) {
            throw ErrorCalculo{"Error: el número es demasiado grande (máximo 2147483647)."_consola};
        }
    }
    return static_cast<std::int32_t>(valor);
}

}  // namespace

FlujoFichas::FlujoFichas(std::istream& entrada) : caracteres{entrada} {}

Ficha FlujoFichas::siguiente() {
    // A cursor of its own, for speed: see lector_rapido.hpp.
    LectorRapido::Lectura texto{caracteres};
    for (int c = texto.tomar(); c != LectorRapido::fin; c = texto.tomar()) {
        if (esCifra(c)) {
            return {.tipo = Ficha::Tipo::OPERANDO, .operando = leerOperando(texto, c)};
        }
        switch (c) {
            case '+': return operador(SUMA);
            case '-': return operador(RESTA);
            case '*': return operador(PRODUCTO);
            case '/': return operador(COCIENTE);
            case 'f':
            case 'F': return {.tipo = Ficha::Tipo::FIN};
            default: break;  // anything else is ignored
        }
    }
    return {.tipo = Ficha::Tipo::FIN_DE_ENTRADA};
}

}  // namespace calculadora
