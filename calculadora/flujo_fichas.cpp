#include "calculadora/flujo_fichas.hpp"

#include <limits>
#include <optional>

namespace calculadora {

namespace {

constexpr int fin = std::istream::traits_type::eof();

constexpr bool esCifra(int c) { return c >= '0' && c <= '9'; }

constexpr int cifra(int c) { return c - '0'; }

}  // namespace

const char* OperandoDemasiadoGrande::what() const noexcept { return "operand above 2147483647"; }

// What each of the stream's own reads does first, done once: check that the
// stream can be read, and write out the output tied to it, so that the
// prompt is on screen before the input is awaited.
FlujoFichas::FlujoFichas(std::istream& flujo)
    : entrada{flujo}, caracteres{std::istream::sentry{flujo, true} ? flujo.rdbuf() : nullptr} {}

Ficha FlujoFichas::siguiente() {
    if (caracteres == nullptr) {
        return {.tipo = Ficha::Tipo::FIN_DE_ENTRADA};  // a stream that failed gives no more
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
        // Anything else is ignored.
    }
    entrada.setstate(std::ios_base::eofbit);
    caracteres = nullptr;
    return {.tipo = Ficha::Tipo::FIN_DE_ENTRADA};
}

// An operand is its first digit and all the digits that follow it; the first
// character that is not a digit stays for the next item.
std::int32_t FlujoFichas::leerOperando(int primeraCifra) {
    constexpr std::int64_t maximo = std::numeric_limits<std::int32_t>::max();
    std::int64_t valor = cifra(primeraCifra);  // room for a digit more than the largest operand
    while (esCifra(caracteres->sgetc())) {
        valor = valor * 10 + cifra(caracteres->sbumpc());
        if (valor > maximo) {
            throw OperandoDemasiadoGrande{};
        }
    }
    return static_cast<std::int32_t>(valor);
}

}  // namespace calculadora
