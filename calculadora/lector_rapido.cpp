#include "calculadora/lector_rapido.hpp"

#include <algorithm>
#include <ios>

namespace calculadora {

namespace {

using Rasgos = std::istream::traits_type;

// A buffer that fails leaves the stream bad, as a formatted read would, and
// the failure is said as a read error.
[[noreturn]] void fallaLaLectura(std::istream& entrada) {
    entrada.setstate(std::ios_base::badbit);
    throw std::ios_base::failure{"the input stream's buffer failed"};
}

}  // namespace

LectorRapido::LectorRapido(std::istream& origen) : entrada{origen} {
    // What each formatted read would do, done once: check the stream, and
    // flush the output tied to it, so that the prompt is on screen before we
    // wait. Nothing else is written while the expression is read.
    const std::istream::sentry preparada{entrada, true};
    if (preparada) {
        bufer = entrada.rdbuf();
    }
}

LectorRapido::~LectorRapido() {
    // What was copied is still in the buffer, just before its read position,
    // since nothing was read from it since: putting it back cannot fail there.
    try {
        while (bufer != nullptr && hasta != cursor &&
               !Rasgos::eq_int_type(bufer->sputbackc(*(hasta - 1)), fin)) {
            --hasta;
        }
    } catch (...) {
        // A destructor must not throw; what could not go back is lost.
    }
}

// Copies into the block what the buffer holds, after asking it for more if
// it holds nothing, which waits for input at a terminal. A buffer that keeps
// no characters of its own hands them over one at a time.
LectorRapido::Copia LectorRapido::copiar() {
    try {
        if (bufer == nullptr || Rasgos::eq_int_type(bufer->sgetc(), fin)) {
            entrada.setstate(std::ios_base::eofbit);
            bufer = nullptr;  // the end of the input stays the end
            return {bloque.data(), bloque.data()};
        }
        const auto cabe = static_cast<std::streamsize>(bloque.size());
        const std::streamsize enElBufer = std::min(bufer->in_avail(), cabe);
        std::streamsize copiados = enElBufer > 0 ? bufer->sgetn(bloque.data(), enElBufer) : 0;
        if (copiados == 0) {
            bloque[0] = Rasgos::to_char_type(bufer->sbumpc());
            copiados = 1;
        }
        return {bloque.data(), bloque.data() + copiados};
    } catch (...) {
        fallaLaLectura(entrada);
    }
}

}  // namespace calculadora
