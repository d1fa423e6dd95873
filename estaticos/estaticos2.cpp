#include "estaticos/programa.hpp"

using enum estaticos::Clase;

namespace {

// Un perro, un gato, un perro, un gato: el animal del hueco i tiene i + 2 años.
constexpr estaticos::Hueco huecos[] = {{PERRO, 2}, {GATO, 3}, {PERRO, 4}, {GATO, 5}};

}  // namespace

int main() {
    return estaticos::principal(
        {.titulo = "Programa auxiliar 2: métodos estáticos.\n\n", .huecos = huecos});
}
