#include <iosfwd>

#include "consola/principal.hpp"
#include "consola/texto.hpp"
#include "estaticos/programa.hpp"

using consola::operator""_consola;

namespace {

constexpr estaticos::Variante variante{
    .titulo = "Programa auxiliar 2: métodos estáticos.\n\n"_consola,
    .edades = {2, 3, 4, 5},  // slot i: i + 2
};

// The animals' run with this variant; it reads nothing.
consola::Desenlace ejecutar(std::istream& /*entrada*/, std::ostream& salida,
                            std::ostream& errores) {
    return estaticos::ejecutar(variante, salida, errores);
}

}  // namespace

int main() { return consola::principal(ejecutar); }
