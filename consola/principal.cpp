#include "consola/principal.hpp"

#include <cstdlib>
#include <istream>
#include <new>
#include <ostream>
#include <string_view>

#include "consola/flujos.hpp"
#include "consola/texto.hpp"

namespace consola {

namespace {

constexpr std::string_view errorDeMemoria = "Error: memoria agotada."_consola;
constexpr std::string_view errorDeLectura = "Error: no se pudo leer la entrada."_consola;
constexpr std::string_view errorDeEscritura = "Error: no se pudo escribir la salida."_consola;
constexpr std::string_view errorDelTerminal = "Error: no se pudo restaurar el terminal."_consola;

// Memory kept back while the routine runs, and let go when memory runs out:
// throwing std::bad_alloc takes memory too, for the exception itself, and
// without some to spare the throw would end the program in std::terminate().
class Reserva {
public:
    // Taken with malloc(), which says when it fails: operator new would throw,
    // and with no memory the throw itself could not be made.
    Reserva() : previo{std::set_new_handler(agotada)} {
        bloque = std::malloc(tamano);  // NOLINT(*-no-malloc, *-owning-memory): see above
    }
    ~Reserva() {
        std::set_new_handler(previo);
        liberar();
    }
    Reserva(const Reserva&) = delete;
    Reserva& operator=(const Reserva&) = delete;
    Reserva(Reserva&&) = delete;
    Reserva& operator=(Reserva&&) = delete;

    [[nodiscard]] static bool hecha() { return bloque != nullptr; }

private:
    static constexpr std::size_t tamano = std::size_t{16} * 1024;

    static void liberar() {
        std::free(bloque);  // NOLINT(*-no-malloc, *-owning-memory): taken with malloc()
        bloque = nullptr;
    }

    // Called by operator new when it finds no memory.
    static void agotada() {
        liberar();
        throw std::bad_alloc{};
    }

    static inline void* bloque = nullptr;
    std::new_handler previo;
};

// The routine, and what it leaves when memory runs out: the calculator's
// stack, the animals, the digits of a number being read.
Desenlace correr(const Rutina& rutina, const Desenlace& trasUnFallo, std::istream& entrada,
                 std::ostream& salida, std::ostream& errores) {
    const Reserva reserva;
    if (Reserva::hecha()) {
        try {
            return rutina(entrada, salida, errores);
        } catch (const std::bad_alloc&) {}
    }
    errores << errorDeMemoria << '\n';
    return trasUnFallo;
}

}  // namespace

int principal(const Rutina& rutina, TrasUnFallo trasUnFallo, const Conexion& conexion) {
    BuferDeSalida aLaSalida{conexion.salida};
    BuferDeSalida aLosErrores{conexion.errores};
    BuferDeEntrada deLaEntrada{conexion.entrada, aLaSalida};
    std::istream entrada{&deLaEntrada};
    std::ostream salida{&aLaSalida};
    std::ostream errores{&aLosErrores};
    // A message stands in its place in the conversation, written at once.
    errores.tie(&salida);
    errores.setf(std::ios_base::unitbuf);

    const Desenlace fallido{.estado = 1, .pausa = trasUnFallo == TrasUnFallo::PAUSA};
    Desenlace desenlace = correr(rutina, fallido, entrada, salida, errores);
    if (deLaEntrada.fallida()) {
        errores << errorDeLectura << '\n';
        desenlace = fallido;
    }
    deLaEntrada.devolverLoNoTomado();
    salida.flush();
    if (aLaSalida.perdida()) {
        errores << errorDeEscritura << '\n';
        desenlace = {.estado = 1, .pausa = false};  // nobody would see the request
    }
    if (desenlace.pausa) {
        switch (conexion.pausa()) {
            case Pausa::HECHA: break;
            case Pausa::SALIDA_PERDIDA:
                errores << errorDeEscritura << '\n';
                desenlace.estado = 1;
                break;
            case Pausa::TERMINAL_SIN_DEVOLVER:
                errores << errorDelTerminal << '\n';
                desenlace.estado = 1;
                break;
        }
    }
    // A message lost on standard error is a failure too, though there is
    // nowhere left to say so but the status.
    errores.flush();
    return aLosErrores.perdida() ? 1 : desenlace.estado;
}

}  // namespace consola
