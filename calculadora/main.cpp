/*
 * Hands the calculator's routine to principal(), whose return value becomes the exit status.
 */
#include "calculadora/programa.hpp"
#include "consola/principal.hpp"

int main() { return consola::principal(calculadora::ejecutar, consola::TrasUnFallo::PAUSA); }
