#include <iostream>

#include "consola/texto.hpp"
#include "estaticos/programa.hpp"

int main() {
    using consola::literales::operator""_consola;
    constexpr estaticos::Variante variante{
        .titulo = "Programa auxiliar 1: métodos estáticos (1).\n\n"_consola,
        .edades = {2, 1, 4, 3},  // slot i: i + 2 when i is even, i when it is odd
    };
    return consola::concluir(estaticos::ejecutar(variante, std::cout));
}
