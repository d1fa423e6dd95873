#include "calculadora/flujo_fichas.hpp"

#include <limits>
#include <string>

#include "consola/desenlace.hpp"
#include "consola/texto.hpp"

namespace calculadora {

namespace {

using consola::literales::operator""_consola;
using Rasgos = std::istream::traits_type;

// The buffer hands out each byte as a non-negative int, so bytes above 127
// need no care here.
constexpr bool esCifra(Rasgos::int_type c) { return c >= '0' && c <= '9'; }

constexpr std::int32_t cifra(Rasgos::int_type c) { return c - '0'; }

constexpr Ficha operador(Operacion operacion) {
    return {.tipo = Ficha::Tipo::operador, .operacion = operacion};
}

}  // namespace

OperandoDemasiadoGrande::OperandoDemasiadoGrande()
    : std::runtime_error{
          std::string{"Error: el número es demasiado grande (máximo 2147483647)."_consola}} {}

EntradaIlegible::EntradaIlegible() : std::runtime_error{std::string{consola::errorDeLectura}} {}

FlujoFichas::FlujoFichas(std::istream& entrada) : entrada_{entrada} {
    // What each formatted read would do, done once: check the stream, and
    // flush the output tied to it so that the prompt is on screen before we
    // wait. Nothing else is written while the expression is read.
    const std::istream::sentry preparada{entrada, true};
    if (preparada) {
        bufer_ = entrada.rdbuf();
    }
}

Ficha FlujoFichas::siguiente() {
    try {
        return leerFicha();
    } catch (const OperandoDemasiadoGrande&) {
        throw;
    } catch (...) {
        // A buffer that fails leaves the stream bad, as it would after a
        // formatted read.
        entrada_.setstate(std::ios::badbit);
        throw EntradaIlegible{};
    }
}

Ficha FlujoFichas::leerFicha() {
    while (bufer_ != nullptr) {
        const Rasgos::int_type c = bufer_->sbumpc();
        if (Rasgos::eq_int_type(c, Rasgos::eof())) {
            break;
        }
        if (esCifra(c)) {
            return {.tipo = Ficha::Tipo::operando, .operando = leerOperando(cifra(c))};
        }
        switch (c) {
            case '+': return operador(SUMA);
            case '-': return operador(RESTA);
            case '*': return operador(PRODUCTO);
            case '/': return operador(COCIENTE);
            case 'f':
            case 'F': return {.tipo = Ficha::Tipo::fin};
            default: break;  // anything else is ignored
        }
    }
    entrada_.setstate(std::ios::eofbit);
    return {.tipo = Ficha::Tipo::finDeEntrada};
}

// The operand's first digit has been taken; the digits that follow it are
// taken one by one, and the first character that is not a digit stays.
std::int32_t FlujoFichas::leerOperando(std::int32_t primeraCifra) {
    // valor * 10 + siguiente fits while valor is below a tenth of the largest
    // operand, or equal to it with a last digit no larger than the largest's.
    // The bounds are constants, and the common case costs one comparison.
    constexpr std::int32_t maximo = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t decimo = maximo / 10;
    constexpr std::int32_t ultimaCifra = maximo % 10;
    std::int32_t valor = primeraCifra;
    for (Rasgos::int_type c = bufer_->sgetc(); esCifra(c); c = bufer_->snextc()) {
        const std::int32_t siguiente = cifra(c);
        if (valor >= decimo && (valor > decimo || siguiente > ultimaCifra)) {
            throw OperandoDemasiadoGrande{};
        }
        valor = valor * 10 + siguiente;
    }
    return valor;
}

}  // namespace calculadora
