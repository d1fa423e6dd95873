#include "consola/flujos.hpp"

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "consola/texto.hpp"

#ifdef _WIN32
#include <fcntl.h>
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

bool sinBloqueo() { return false; }

void esperar(int /*descriptor*/, Para /*para*/) {}

#else

std::ptrdiff_t leer(int descriptor, char* destino, std::size_t cabe) {
    return read(descriptor, destino, cabe);
}

std::ptrdiff_t escribir(int descriptor, const char* datos, std::size_t cuantos) {
    return write(descriptor, datos, cuantos);
}

// A non-blocking descriptor has nothing for us yet, or no room: not a
// failure, but a wait.
bool sinBloqueo() { return errno == EAGAIN || errno == EWOULDBLOCK; }

void esperar(int descriptor, Para para) {
    pollfd fd{descriptor, static_cast<short>(para == Para::LEER ? POLLIN : POLLOUT), 0};
    static_cast<void>(poll(&fd, 1, -1));
}

#endif

}  // namespace

// A call that a signal interrupted is made again at once: from a job in the
// background, that is what stops it at its read, as job control expects.
std::ptrdiff_t leerDe(int descriptor, char* destino, std::size_t cabe) {
    for (;;) {
        const std::ptrdiff_t leidos = leer(descriptor, destino, cabe);
        if (leidos >= 0) {
            return leidos;
        }
        if (sinBloqueo()) {
            esperar(descriptor, Para::LEER);
        } else if (errno != EINTR) {
            return -1;
        }
    }
}

bool escribirEn(int descriptor, std::string_view texto) {
    while (!texto.empty()) {
        const std::ptrdiff_t escritos = escribir(descriptor, texto.data(), texto.size());
        if (escritos > 0) {
            texto.remove_prefix(static_cast<std::size_t>(escritos));
        } else if (escritos < 0 && sinBloqueo()) {
            esperar(descriptor, Para::ESCRIBIR);
        } else if (escritos == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

BuferDeSalida::BuferDeSalida(int fd) : descriptor{fd} {
    setp(bloque.data(), bloque.data() + bloque.size());
}

bool BuferDeSalida::vaciar(bool final) {
    const auto largo = static_cast<std::size_t>(pptr() - pbase());
    Convertido convertido{.leidos = largo, .escritos = largo};
    if constexpr (codificacion == Codificacion::CP850) {
        convertido = aCp850(bloque.data(), largo, final);
    }
    if (!fallo && !escribirEn(descriptor, {bloque.data(), convertido.escritos})) {
        fallo = true;
    }
    // The start of a character that this write cut waits for its end.
    const std::size_t pendientes = largo - convertido.leidos;
    if (convertido.leidos > 0) {
        std::copy_n(bloque.data() + convertido.leidos, pendientes, bloque.data());
    }
    setp(bloque.data(), bloque.data() + bloque.size());
    pbump(static_cast<int>(pendientes));
    return !fallo;
}

void BuferDeSalida::terminar() { vaciar(true); }

BuferDeSalida::int_type BuferDeSalida::overflow(int_type caracter) {
    if (!vaciar(false)) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(caracter, traits_type::eof())) {
        sputc(traits_type::to_char_type(caracter));
    }
    return traits_type::not_eof(caracter);
}

int BuferDeSalida::sync() { return vaciar(false) ? 0 : -1; }

BuferDeEntrada::BuferDeEntrada(int fd, BuferDeSalida& salida) : descriptor{fd}, atada{salida} {
#ifdef _WIN32
    // A file or a pipe is read as the bytes it holds: in the C runtime's text
    // mode a Ctrl-Z byte would end it. At the console Ctrl-Z stays the end of
    // the input, as people type it there.
    if (_isatty(fd) == 0) {
        _setmode(fd, _O_BINARY);
    }
#endif
}

BuferDeEntrada::int_type BuferDeEntrada::underflow() {
    if (acabada) {
        return traits_type::eof();
    }
    if (atada.pubsync() != 0) {
        acabada = true;  // nobody is there to read the answer's consequences
        return traits_type::eof();
    }
    const std::ptrdiff_t leidos = leerDe(descriptor, bloque.data(), bloque.size());
    if (leidos <= 0) {
        fallo = leidos < 0;
        acabada = true;
        return traits_type::eof();
    }
    setg(bloque.data(), bloque.data(), bloque.data() + leidos);
    return traits_type::to_int_type(bloque[0]);
}

void BuferDeEntrada::devolverLoNoTomado() {
    // A pipe or a terminal cannot seek, and keeps what was read ahead.
    if (gptr() != egptr()) {
#ifdef _WIN32
        static_cast<void>(_lseeki64(descriptor, gptr() - egptr(), SEEK_CUR));
#else
        static_cast<void>(lseek(descriptor, gptr() - egptr(), SEEK_CUR));
#endif
    }
    setg(bloque.data(), bloque.data(), bloque.data());
}

}  // namespace consola
