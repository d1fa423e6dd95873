// Run before the end-to-end tests: where the programs under test are
// missing, say so once, instead of letting every test fail with status 127.

#include <iostream>

#include "e2e/programas.hpp"

int main() {
    const std::string falta = pruebas::programasQueFaltan();
    if (!falta.empty()) {
        std::cerr << falta << '\n';
        return 1;
    }
    return 0;
}
