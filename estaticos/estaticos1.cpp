#include <iosfwd>

#include "consola/principal.hpp"
#include "consola/texto.hpp"
#include "estaticos/programa.hpp"

using consola::operator""_consola;

namespace {

constexpr estaticos::Variante variante{
    .titulo = "Programa auxiliar 1: métodos estáticos (1).\n\n"_consola,
    .edades = {2, 1, 4, 3},  // slot i: i + 2 when i is even, i when it is odd
};

// The animals' run with this variant; it reads nothing.
consola::Desenlace ejecutar(std::istream& /*entrada*/, std::ostream& salida,
                            std::ostream& errores) {
    return estaticos::ejecutar(variante, salida, errores);
}

}  // namespace

int main() { return consola::principal(ejecutar); }
