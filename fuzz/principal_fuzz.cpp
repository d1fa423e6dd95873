// The edge of a run over real descriptors: any bytes, handed to the program
// in pieces of any size, must give through the project's stream buffers
// exactly what the same routine gives over string streams, in the build's
// encoding.
//
// The first byte picks the program; then each piece is a byte giving its
// length (1 to 16) and that many bytes. The input is a socket of packets, so
// that each read takes exactly one piece, as a pipe or a terminal may hand
// them over; the output and the errors go to files in memory, which never
// block.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include "calculadora/programa.hpp"
#include "consola/principal.hpp"
#include "consola/texto.hpp"
#include "excepciones/programa.hpp"

namespace {

struct Corrida {
    std::string salida;
    std::string errores;
    int estado = 0;
};

Corrida sobreCadenas(const consola::Rutina& rutina, const std::string& entrada) {
    std::istringstream deLaEntrada{entrada};
    std::ostringstream salida;
    std::ostringstream errores;
    const consola::Desenlace desenlace = rutina(deLaEntrada, salida, errores);
    return {salida.str(), errores.str(), desenlace.estado};
}

std::string contenido(int fd) {
    std::string texto;
    std::array<char, 4096> bloque{};
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n = 0; (n = read(fd, bloque.data(), bloque.size())) > 0;) {
        texto.append(bloque.data(), static_cast<std::size_t>(n));
    }
    return texto;
}

consola::Pausa sinPausa() { return consola::Pausa::HECHA; }

void comprobar(bool condicion) {
    if (!condicion) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    if (tamano == 0) {
        return 0;
    }
    const consola::Rutina rutina =
        datos[0] % 2 == 0 ? consola::Rutina{calculadora::ejecutar} : excepciones::ejecutar;
    std::array<int, 2> paquetes{};
    comprobar(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, paquetes.data()) == 0);
    // A socket holds a few hundred packets before a write would wait for a
    // read: the 64th piece takes all that is left.
    std::string entrada;
    for (std::size_t i = 1, piezas = 1; i < tamano; ++piezas) {
        const std::size_t largo =
            std::min<std::size_t>(piezas < 64 ? datos[i] % 16 + 1 : tamano, tamano - i - 1);
        const std::string_view pieza{reinterpret_cast<const char*>(datos) + i + 1, largo};
        i += largo + 1;
        if (!pieza.empty()) {
            comprobar(write(paquetes[1], pieza.data(), pieza.size()) ==
                      static_cast<ssize_t>(pieza.size()));
            entrada += pieza;
        }
    }
    shutdown(paquetes[1], SHUT_WR);
    const int salida = memfd_create("salida", 0);
    const int errores = memfd_create("errores", 0);
    comprobar(salida >= 0 && errores >= 0);

    const int estado = consola::principal(rutina, consola::TrasUnFallo::SIN_PAUSA,
                                          {paquetes[0], salida, errores, sinPausa});
    const Corrida esperada = sobreCadenas(rutina, entrada);
    comprobar(estado == esperada.estado);
    comprobar(contenido(salida) == consola::aLaConsola(esperada.salida));
    comprobar(contenido(errores) == consola::aLaConsola(esperada.errores));
    for (const int fd : {paquetes[0], paquetes[1], salida, errores}) {
        close(fd);
    }
    return 0;
}
