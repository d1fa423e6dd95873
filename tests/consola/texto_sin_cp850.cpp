// Must not compile: the euro sign, U+20AC, is not in code page 850. The test
// that compiles this file expects the diagnostic that names it.
#include "consola/texto.hpp"

using consola::operator""_consola;

constexpr auto precio = "10 €"_consola;
