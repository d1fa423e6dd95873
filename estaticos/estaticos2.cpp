#include <iostream>

#include "consola/texto.hpp"
#include "estaticos/programa.hpp"

int main() {
    using consola::literales::operator""_consola;
    constexpr estaticos::Variante variante{
        .titulo = "Programa auxiliar 2: métodos estáticos.\n\n"_consola,
        .edades = {2, 3, 4, 5},  // slot i: i + 2
    };
    return consola::concluir(estaticos::ejecutar(variante, std::cout));
}
