#include <iostream>

#include "excepciones/programa.hpp"

int main() {
    // Streams with buffers of their own, as in the calculator: a read error
    // then shows in the stream's state instead of passing for the end of input.
    std::ios::sync_with_stdio(false);
    return consola::concluir(excepciones::ejecutar(std::cin, std::cout, std::cerr));
}
