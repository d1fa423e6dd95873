#include "estaticos/programa.hpp"

using enum estaticos::Clase;

namespace {

// Un perro, un gato, un perro, un gato: el animal del hueco i tiene i + 2
// años si i es par, e i años si es impar.
constexpr estaticos::Hueco huecos[] = {{PERRO, 2}, {GATO, 1}, {PERRO, 4}, {GATO, 3}};

}  // namespace

int main() {
    return estaticos::principal(
        {.titulo = "Programa auxiliar 1: métodos estáticos (1).\n\n", .huecos = huecos});
}
