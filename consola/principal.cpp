#include "consola/principal.hpp"

#include <cstdlib>
#include <istream>
#include <new>
#include <ostream>
#include <string_view>
#ifdef __EMSCRIPTEN__
#include <exception>
#include <typeinfo>
#endif

#include "consola/flujos.hpp"

namespace consola {

namespace {

constexpr std::string_view errorDeMemoria = "Error: memoria agotada.";
constexpr std::string_view errorDeLectura = "Error: no se pudo leer la entrada.";
constexpr std::string_view errorDeEscritura = "Error: no se pudo escribir la salida.";
constexpr std::string_view errorDelTerminal = "Error: no se pudo restaurar el terminal.";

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

#ifdef __EMSCRIPTEN__

// Emscripten's exceptions are JavaScript's: one that nothing catches leaves
// main() as a JavaScript error, and never reaches std::terminate(). So in
// WebAssembly the edge takes it there, and this handler says it as
// libstdc++'s does natively, before abort() ends the run as SIGABRT would
// (status 134 in the page). The lessons' code is the same, and their
// exceptions still theirs to catch.

// Straight to the descriptor: the run's streams may be gone by now.
void escribirError(std::string_view texto) { static_cast<void>(escribirEn(2, texto)); }

// The name of a class in a namespace, from its mangled name,
// N11excepciones15DivisionPorCeroE, St9bad_alloc or 5Clase: the runtime's
// demangler would cost more than a whole program, and the lessons'
// exceptions are all such classes. Goes through the name, writing its parts
// if asked to, and says whether it was such a name.
bool recorrerNombre(std::string_view codificado, bool escribir) {
    const bool anidado = codificado.starts_with('N');
    codificado.remove_prefix(anidado ? 1 : 0);
    bool primero = true;
    if (codificado.starts_with("St")) {
        escribirError(escribir ? "std" : "");
        codificado.remove_prefix(2);
        primero = false;
    }
    const auto esCifra = [](char caracter) { return caracter >= '0' && caracter <= '9'; };
    while (!codificado.empty() && esCifra(codificado.front())) {
        std::size_t largo = 0;
        while (!codificado.empty() && esCifra(codificado.front())) {
            largo = largo * 10 + static_cast<std::size_t>(codificado.front() - '0');
            codificado.remove_prefix(1);
        }
        if (largo == 0 || largo > codificado.size()) {
            return false;
        }
        if (escribir) {
            escribirError(primero ? "" : "::");
            escribirError(codificado.substr(0, largo));
        }
        codificado.remove_prefix(largo);
        primero = false;
        if (!anidado) {
            break;
        }
    }
    return !primero && codificado == (anidado ? "E" : "");
}

// Any other name is written as it is, as libstdc++ writes one it cannot read.
void escribirNombre(std::string_view codificado) {
    if (recorrerNombre(codificado, false)) {
        recorrerNombre(codificado, true);
    } else {
        escribirError(codificado);
    }
}

[[noreturn]] void terminarComoLibstdcxx() {
    try {
        throw;
    } catch (const std::exception& excepcion) {
        escribirError("terminate called after throwing an instance of '");
        escribirNombre(typeid(excepcion).name());
        escribirError("'\n  what():  ");
        escribirError(excepcion.what());
        escribirError("\n");
    } catch (...) {
        escribirError("terminate called after throwing an exception that is no std::exception\n");
    }
    std::abort();
}

#endif

// The routine, and what it leaves when memory runs out: the calculator's
// stack, the animals, the digits of a number being read.
Desenlace correr(const Rutina& rutina, const Desenlace& trasUnFallo, std::istream& entrada,
                 std::ostream& salida, std::ostream& errores) {
    const Reserva reserva;
    if (Reserva::hecha()) {
        try {
            return rutina(entrada, salida, errores);
        } catch (const std::bad_alloc&) {
        }
#ifdef __EMSCRIPTEN__
        catch (...) {
            std::set_terminate(terminarComoLibstdcxx);
            std::terminate();
        }
#endif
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
    aLaSalida.terminar();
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
    aLosErrores.terminar();
    return aLosErrores.perdida() ? 1 : desenlace.estado;
}

}  // namespace consola
