#include "consola/flujos.hpp"

#include <cerrno>
#include <cstddef>

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace consola {

namespace {

enum class Para { LEER, ESCRIBIR };

#ifdef _WIN32

// The C runtime's own calls, which turn each line feed into a carriage
// return and a line feed in text mode, as the console expects.
std::ptrdiff_t leer(int descriptor, char* destino, std::size_t cabe) {
    return _read(descriptor, destino, static_cast<unsigned>(cabe));
}

std::ptrdiff_t escribir(int descriptor, const char* datos, std::size_t cuantos) {
    return _write(descriptor, datos, static_cast<unsigned>(cuantos));
}

bool hayQueEsperar() { return false; }

void esperar(int /*descriptor*/, Para /*para*/) {}

#else

std::ptrdiff_t leer(int descriptor, char* destino, std::size_t cabe) {
    return read(descriptor, destino, cabe);
}

std::ptrdiff_t escribir(int descriptor, const char* datos, std::size_t cuantos) {
    return write(descriptor, datos, cuantos);
}

// A non-blocking descriptor has nothing for us yet, or no room; a signal
// interrupted the call. Neither is a failure.
bool hayQueEsperar() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

void esperar(int descriptor, Para para) {
    pollfd fd{descriptor, static_cast<short>(para == Para::LEER ? POLLIN : POLLOUT), 0};
    static_cast<void>(poll(&fd, 1, -1));
}

#endif

}  // namespace

BuferDeSalida::BuferDeSalida(int fd) : descriptor{fd} {
    setp(bloque.data(), bloque.data() + bloque.size());
}

bool BuferDeSalida::vaciar() {
    const char* pendiente = pbase();
    auto quedan = static_cast<std::size_t>(pptr() - pbase());
    while (!fallo && quedan > 0) {
        const std::ptrdiff_t escritos = escribir(descriptor, pendiente, quedan);
        if (escritos > 0) {
            pendiente += escritos;
            quedan -= static_cast<std::size_t>(escritos);
        } else if (escritos < 0 && hayQueEsperar()) {
            esperar(descriptor, Para::ESCRIBIR);
        } else {
            fallo = true;
        }
    }
    setp(bloque.data(), bloque.data() + bloque.size());
    return !fallo;
}

BuferDeSalida::int_type BuferDeSalida::overflow(int_type caracter) {
    if (!vaciar()) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(caracter, traits_type::eof())) {
        sputc(traits_type::to_char_type(caracter));
    }
    return traits_type::not_eof(caracter);
}

int BuferDeSalida::sync() { return vaciar() ? 0 : -1; }

BuferDeEntrada::BuferDeEntrada(int fd, BuferDeSalida& salida) : descriptor{fd}, atada{salida} {}

BuferDeEntrada::int_type BuferDeEntrada::underflow() {
    if (acabada) {
        return traits_type::eof();
    }
    if (atada.pubsync() != 0) {
        acabada = true;  // nobody is there to read the answer's consequences
        return traits_type::eof();
    }
    for (;;) {
        const std::ptrdiff_t leidos = leer(descriptor, bloque.data(), bloque.size());
        if (leidos > 0) {
            setg(bloque.data(), bloque.data(), bloque.data() + leidos);
            return traits_type::to_int_type(bloque[0]);
        }
        if (leidos < 0 && hayQueEsperar()) {
            esperar(descriptor, Para::LEER);
            continue;
        }
        fallo = leidos < 0;
        acabada = true;
        return traits_type::eof();
    }
}

void BuferDeEntrada::devolverLoNoTomado() {
#ifndef _WIN32
    // A pipe or a terminal cannot seek, and keeps what was read ahead.
    if (gptr() != egptr()) {
        static_cast<void>(lseek(descriptor, gptr() - egptr(), SEEK_CUR));
    }
#endif
    setg(bloque.data(), bloque.data(), bloque.data());
}

}  // namespace consola
