// A program that computes and never ends by itself, writing a line now and
// then: what the page's browser test runs to see that the page stays alive
// through a long run, and that "Detener" ends it.
#include <cstdint>
#include <istream>
#include <ostream>

#include "consola/principal.hpp"

namespace {

consola::Desenlace girar(std::istream& /*entrada*/, std::ostream& salida,
                         std::ostream& /*errores*/) {
    for (std::uint64_t vuelta = 1;; ++vuelta) {
        if (vuelta % (std::uint64_t{1} << 26U) == 0) {
            salida << vuelta << std::endl;
        }
    }
}

}  // namespace

int main() { return consola::principal(girar, consola::TrasUnFallo::SIN_PAUSA); }
