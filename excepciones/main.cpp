/*
 * Hands excepciones::ejecutar to consola::principal and returns its result as exit status.
 */
#include "consola/principal.hpp"
#include "excepciones/programa.hpp"

int main() { return consola::principal(excepciones::ejecutar, consola::TrasUnFallo::SIN_PAUSA); }
