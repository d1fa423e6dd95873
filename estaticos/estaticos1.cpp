#include "consola/texto.hpp"
#include "estaticos/programa.hpp"

using consola::operator""_consola;
using enum estaticos::Clase;

namespace {

// A dog, a cat, a dog, a cat: slot i is i + 2 years old when i is even, i
// when it is odd.
constexpr estaticos::Hueco huecos[] = {{PERRO, 2}, {GATO, 1}, {PERRO, 4}, {GATO, 3}};

}  // namespace

int main() {
    return estaticos::principal(
        {.titulo = "Programa auxiliar 1: métodos estáticos (1).\n\n"_consola, .huecos = huecos});
}
