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
// it holds nothing, which waits for input at a terminal. False at the end of
// the input, and for a buffer that keeps no characters of its own to copy.
bool LectorRapido::copiarLoQueHay() {
    if (bufer == nullptr || Rasgos::eq_int_type(bufer->sgetc(), fin)) {
        entrada.setstate(std::ios_base::eofbit);
        bufer = nullptr;
        return false;
    }
    const std::streamsize enElBufer = bufer->in_avail();
    if (enElBufer <= 0) {
        return false;
    }
    const auto cuantos = static_cast<std::streamsize>(bloque.size());
    cursor = bloque.data();
    hasta = cursor + bufer->sgetn(bloque.data(), std::min(enElBufer, cuantos));
    return cursor != hasta;
}

int LectorRapido::tomarDelFlujo() {
    try {
        if (copiarLoQueHay()) {
            return aByte(*cursor++);
        }
        return bufer != nullptr ? bufer->sbumpc() : fin;
    } catch (...) {
        fallaLaLectura(entrada);
    }
}

int LectorRapido::mirarEnElFlujo() {
    try {
        if (copiarLoQueHay()) {
            return aByte(*cursor);
        }
        return bufer != nullptr ? bufer->sgetc() : fin;
    } catch (...) {
        fallaLaLectura(entrada);
    }
}

}  // namespace calculadora
