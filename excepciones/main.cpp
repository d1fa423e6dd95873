#include <iostream>

#include "excepciones/programa.hpp"

int main() { return consola::concluir(excepciones::ejecutar(std::cin, std::cout, std::cerr)); }
