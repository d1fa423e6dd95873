#include "consola/texto.hpp"
#include "estaticos/programa.hpp"

using consola::operator""_consola;
using enum estaticos::Clase;

namespace {

// A dog, a cat, a dog, a cat: slot i is i + 2 years old.
constexpr estaticos::Hueco huecos[] = {{PERRO, 2}, {GATO, 3}, {PERRO, 4}, {GATO, 5}};

}  // namespace

int main() {
    return estaticos::principal(
        {.titulo = "Programa auxiliar 2: métodos estáticos.\n\n"_consola, .huecos = huecos});
}
