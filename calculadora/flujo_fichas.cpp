#include "calculadora/flujo_fichas.hpp"

#include <limits>
#include <optional>

namespace calculadora {

namespace {

constexpr int fin = std::istream::traits_type::eof();

constexpr bool esCifra(int c) { return c >= '0' && c <= '9'; }

constexpr int cifra(int c) { return c - '0'; }

}  // namespace

const char* OperandoDemasiadoGrande::what() const noexcept {
    return "operando mayor que 2147483647";
}

// Lo primero que hace cada lectura del flujo, hecho aquí una sola vez:
// vaciar la salida ligada a él, para que el indicador esté en pantalla antes
// de esperar la entrada, y comprobar que se puede leer.
FlujoFichas::FlujoFichas(std::istream& flujo)
    : entrada{flujo}, caracteres{std::istream::sentry{flujo, true} ? flujo.rdbuf() : nullptr} {}

Ficha FlujoFichas::siguiente() {
    if (caracteres == nullptr) {
        return {.tipo = Ficha::Tipo::FIN_DE_ENTRADA};  // un flujo que ha fallado no da nada más
    }
    for (int c = caracteres->sbumpc(); c != fin; c = caracteres->sbumpc()) {
        if (esCifra(c)) {
            return {.tipo = Ficha::Tipo::OPERANDO, .operando = leerOperando(c)};
        }
        if (c == 'f' || c == 'F') {
            return {.tipo = Ficha::Tipo::RESULTADO};
        }
        if (const std::optional<Operacion> operacion = operacionDe(c)) {
            return {.tipo = Ficha::Tipo::OPERADOR, .operacion = *operacion};
        }
        // Cualquier otro carácter se ignora.
    }
    entrada.setstate(std::ios_base::eofbit);
    caracteres = nullptr;
    return {.tipo = Ficha::Tipo::FIN_DE_ENTRADA};
}

// Un operando es su primera cifra y todas las que la siguen; el primer
// carácter que no es una cifra queda para la ficha siguiente.
std::int32_t FlujoFichas::leerOperando(int primeraCifra) {
    constexpr std::int64_t maximo = std::numeric_limits<std::int32_t>::max();
    std::int64_t valor = cifra(primeraCifra);  // cabe una cifra más que en el mayor operando
    while (esCifra(caracteres->sgetc())) {
        valor = valor * 10 + cifra(caracteres->sbumpc());
        if (valor > maximo) {
            throw OperandoDemasiadoGrande{};
        }
    }
    return static_cast<std::int32_t>(valor);
}

}  // namespace calculadora
