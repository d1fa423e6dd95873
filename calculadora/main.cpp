#include <iostream>

#include "calculadora/programa.hpp"

int main() {
    // Unsynchronised streams keep buffers of their own instead of going
    // through C's stdio for every character.
    std::ios::sync_with_stdio(false);
    return consola::concluir(calculadora::ejecutar(std::cin, std::cout, std::cerr));
}
