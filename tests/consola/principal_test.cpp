// The edge of a run, over real descriptors: pipes, files, /dev/full, a
// directory. What the routine returns or throws, and what the system fails
// to do, against the exit status, standard error and the pause.

#include "consola/principal.hpp"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <istream>
#include <new>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

// Under AddressSanitizer the heap is the sanitizer's.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CON_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(CON_ASAN)
#define CON_ASAN 1
#include <sanitizer/allocator_interface.h>
#else
#include <malloc.h>
#endif

#include "apoyo/casos.hpp"
#include "apoyo/espera.hpp"
#include "apoyo/proceso.hpp"
#include "apoyo/texto_esperado.hpp"

namespace {

using consola::Desenlace;
using consola::Pausa;
using consola::TrasUnFallo;
using pruebas::enConsola;
using pruebas::mismosBytes;

// The pause, as the tests have it: counted, and with the outcome they choose.
int pausas = 0;
Pausa resultadoDeLaPausa = Pausa::HECHA;
Pausa pausaDePrueba() {
    ++pausas;
    return resultadoDeLaPausa;
}

class Descriptor {
public:
    explicit Descriptor(int abierto) : fd{abierto} {
        if (fd < 0) {
            throw std::runtime_error{"a descriptor could not be opened"};
        }
    }
    ~Descriptor() { cerrar(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    [[nodiscard]] int numero() const { return fd; }
    void cerrar() {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }

private:
    int fd;
};

// A pipe: what is written at one end, read back at the other.
struct Tuberia {
    std::array<int, 2> fd{};
    Tuberia() {
        if (pipe(fd.data()) != 0) {
            throw std::runtime_error{"pipe"};
        }
    }
    ~Tuberia() {
        for (const int extremo : fd) {
            if (extremo >= 0) {
                close(extremo);
            }
        }
    }
    Tuberia(const Tuberia&) = delete;
    Tuberia& operator=(const Tuberia&) = delete;
    Tuberia(Tuberia&&) = delete;
    Tuberia& operator=(Tuberia&&) = delete;
    [[nodiscard]] int lectura() const { return fd[0]; }
    [[nodiscard]] int escritura() const { return fd[1]; }
    void cerrarEscritura() {
        close(fd[1]);
        fd[1] = -1;
    }
    // Everything written, once the writing end is closed.
    std::string leerTodo() {
        cerrarEscritura();
        std::string leido;
        std::array<char, 4096> bloque{};
        for (ssize_t n = 0; (n = read(fd[0], bloque.data(), bloque.size())) > 0;) {
            leido.append(bloque.data(), static_cast<std::size_t>(n));
        }
        return leido;
    }
};

// A run whose routine writes a text and returns what the case says; the
// edge's status, its pauses and its messages are compared.
struct Caso {
    const char* nombre;
    Desenlace desenlace;  // what the routine returns
    Pausa pausa;          // how the pause goes, if there is one
    int estado;
    int pausas;
    const char* errores;
};

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre << " (the routine returns status " << caso.desenlace.estado
        << (caso.desenlace.pausa ? " with" : " without") << " the pause)";
}

class Principal : public testing::TestWithParam<Caso> {
protected:
    void SetUp() override {
        pausas = 0;
        resultadoDeLaPausa = GetParam().pausa;
    }
};

TEST_P(Principal, DevuelveElEstadoYPausaSoloSiSePide) {
    const Caso& caso = GetParam();
    const Descriptor entrada{pruebas::ficheroDeEntrada("")};
    Tuberia salida;
    Tuberia errores;
    const int estado = consola::principal(
        [&](std::istream& /*entrada*/, std::ostream& haciaSalida, std::ostream& /*errores*/) {
            haciaSalida << "texto";
            return caso.desenlace;
        },
        TrasUnFallo::PAUSA,
        {entrada.numero(), salida.escritura(), errores.escritura(), pausaDePrueba});
    EXPECT_EQ(estado, caso.estado);
    EXPECT_EQ(pausas, caso.pausas);
    EXPECT_EQ(salida.leerTodo(), "texto");
    EXPECT_PRED_FORMAT2(mismosBytes, errores.leerTodo(), enConsola(caso.errores));
}

const Caso casos[] = {
    {"SinPausa", {.estado = 0, .pausa = false}, Pausa::HECHA, 0, 0, ""},
    {"ConPausa", {.estado = 0, .pausa = true}, Pausa::HECHA, 0, 1, ""},
    {"ErrorConPausa", {.estado = 1, .pausa = true}, Pausa::HECHA, 1, 1, ""},
    // The terminal can go while the pause waits, or refuse its settings back.
    {"LaPausaPierdeLaSalida",
     {.estado = 0, .pausa = true},
     Pausa::SALIDA_PERDIDA,
     1,
     1,
     "Error: no se pudo escribir la salida.\n"},
    {"LaPausaNoDevuelveElTerminal",
     {.estado = 0, .pausa = true},
     Pausa::TERMINAL_SIN_DEVOLVER,
     1,
     1,
     "Error: no se pudo restaurar el terminal.\n"},
};

INSTANTIATE_TEST_SUITE_P(Desenlaces, Principal, testing::ValuesIn(casos), pruebas::porSuNombre);

// What the system fails to do for a run, with each kind of program: the one
// that pauses after a failure, and the one that never pauses.
struct Fallo {
    const char* nombre;
    TrasUnFallo trasUnFallo;
    int pausas;
};

void PrintTo(const Fallo& fallo, std::ostream* os) {
    *os << fallo.nombre << " (" << fallo.pausas << " pause after a failure)";
}

const Fallo conYSinPausa[] = {
    {"QuePausa", TrasUnFallo::PAUSA, 1},
    {"QueNoPausa", TrasUnFallo::SIN_PAUSA, 0},
};

class FalloDelSistema : public testing::TestWithParam<Fallo> {
protected:
    void SetUp() override {
        pausas = 0;
        resultadoDeLaPausa = Pausa::HECHA;
    }

    // Runs rutina with the input given and the output in a pipe; returns the
    // status, and what was written on standard error in errores.
    static int correr(const consola::Rutina& rutina, int entrada, std::string& errores) {
        Tuberia salida;
        Tuberia haciaErrores;
        const int estado = consola::principal(
            rutina, GetParam().trasUnFallo,
            {entrada, salida.escritura(), haciaErrores.escritura(), pausaDePrueba});
        errores = haciaErrores.leerTodo();
        return estado;
    }
};

// The heap's bytes in use, from the allocator that the build has.
std::size_t memoriaEnUso() {
#ifdef CON_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Where memory runs out, the new handler lets the reserve go before it
// throws: the throw, the message and the end find memory to spare.
TEST_P(FalloDelSistema, LaMemoriaAgotadaSueltaLaReserva) {
    const Descriptor entrada{pruebas::ficheroDeEntrada("")};
    std::string errores;
    std::size_t antes = 0;
    std::size_t alLanzar = 0;
    const int estado = correr(
        [&](std::istream&, std::ostream&, std::ostream&) -> Desenlace {
            antes = memoriaEnUso();
            try {
                std::get_new_handler()();  // as operator new does when it finds no memory
            } catch (const std::bad_alloc&) {
                alLanzar = memoriaEnUso();
                throw;
            }
            return {};
        },
        entrada.numero(), errores);
    EXPECT_EQ(estado, 1);
    EXPECT_PRED_FORMAT2(mismosBytes, errores, enConsola("Error: memoria agotada.\n"));
    EXPECT_LT(alLanzar + std::size_t{8} * 1024, antes) << "the reserve was kept";
}

TEST_P(FalloDelSistema, MemoriaAgotada) {
    const Descriptor entrada{pruebas::ficheroDeEntrada("")};
    std::string errores;
    const int estado = correr(
        [](std::istream&, std::ostream&, std::ostream&) -> Desenlace { throw std::bad_alloc{}; },
        entrada.numero(), errores);
    EXPECT_EQ(estado, 1);
    EXPECT_PRED_FORMAT2(mismosBytes, errores, enConsola("Error: memoria agotada.\n"));
    EXPECT_EQ(pausas, GetParam().pausas);
}

// A directory opens but cannot be read: the routine sees the end of its
// input, and the edge says that it was a failure.
TEST_P(FalloDelSistema, EntradaIlegible) {
    const Descriptor entrada{open("/", O_RDONLY)};
    std::string errores;
    bool alFinal = false;
    const int estado = correr(
        [&](std::istream& deLaEntrada, std::ostream&, std::ostream&) {
            alFinal = deLaEntrada.get() == std::istream::traits_type::eof();
            return Desenlace{};
        },
        entrada.numero(), errores);
    EXPECT_TRUE(alFinal);
    EXPECT_EQ(estado, 1);
    EXPECT_PRED_FORMAT2(mismosBytes, errores, enConsola("Error: no se pudo leer la entrada.\n"));
    EXPECT_EQ(pausas, GetParam().pausas);
}

INSTANTIATE_TEST_SUITE_P(Programas, FalloDelSistema, testing::ValuesIn(conYSinPausa),
                         pruebas::porSuNombre);

// The texts leave in the build's encoding, whatever pieces they were
// written in: each piece is flushed on its own, as a prompt before a read
// is, and the last one may end in the middle of the block.
struct Escritura {
    const char* nombre;
    std::vector<std::string> piezas;
    std::string cp850;  // what code page 850 gives; a UTF-8 build writes the pieces as they are
};

void PrintTo(const Escritura& escritura, std::ostream* os) { *os << escritura.nombre; }

class HaciaLaConsola : public testing::TestWithParam<Escritura> {};

TEST_P(HaciaLaConsola, SaleEnLaCodificacionDeLaConstruccion) {
    const Descriptor entrada{pruebas::ficheroDeEntrada("")};
    Tuberia salida;
    Tuberia errores;
    consola::principal(
        [](std::istream&, std::ostream& haciaSalida, std::ostream&) {
            for (const std::string& pieza : GetParam().piezas) {
                haciaSalida << pieza << std::flush;
            }
            return Desenlace{};
        },
        TrasUnFallo::SIN_PAUSA,
        {entrada.numero(), salida.escritura(), errores.escritura(), pausaDePrueba});
    std::string todo;
    for (const std::string& pieza : GetParam().piezas) {
        todo += pieza;
    }
    EXPECT_PRED_FORMAT2(mismosBytes, salida.leerTodo(),
                        pruebas::segunCodificacion(GetParam().cp850, todo));
}

const Escritura escrituras[] = {
    {"UnaLetraPartidaEntreDosEscrituras", {"m\xC3", "\xA1s"}, "m\xA0s"},
    {"UnaLineaPartidaEnTres", {"\xE2", "\x94", "\x80"}, "\xC4"},
    {"UnaLetraPartidaAlLlenarseElBufer",
     {std::string(4095, 'a') + "ñ"},
     std::string(4095, 'a') + "\xA4"},
    {"UnCaracterQueLaPaginaNoTiene",
     {"10 € al día"},
     "10 ? al d\xA1"
     "a"},
    {"UnByteQueNoEsUtf8",
     {"a\xFF"
      "año"},
     "a?a\xA4o"},
    {"UnaLetraCortadaPorOtra",
     {"\xC3"
      "ño"},
     "?\xA4o"},
    {"UnaLetraSinAcabarAlFinal", {"fin\xE2\x94"}, "fin?"},
};

INSTANTIATE_TEST_SUITE_P(Textos, HaciaLaConsola, testing::ValuesIn(escrituras),
                         pruebas::porSuNombre);

// /dev/full keeps nothing: the output is kept in the buffer and fails only
// when it is written out, at the end, with a pause asked for or not; and then
// nobody is there to pause for.
TEST(SalidaPerdida, AlVaciarlaAlFinal) {
    for (const bool conPausa : {false, true}) {
        pausas = 0;
        const Descriptor entrada{pruebas::ficheroDeEntrada("")};
        const Descriptor lleno{open("/dev/full", O_WRONLY)};
        Tuberia errores;
        const int estado = consola::principal(
            [&](std::istream&, std::ostream& salida, std::ostream&) {
                salida << "texto que nadie leerá";
                return Desenlace{.estado = 0, .pausa = conPausa};
            },
            TrasUnFallo::PAUSA,
            {entrada.numero(), lleno.numero(), errores.escritura(), pausaDePrueba});
        EXPECT_EQ(estado, 1) << (conPausa ? "with" : "without") << " the pause";
        EXPECT_EQ(pausas, 0);
        EXPECT_PRED_FORMAT2(mismosBytes, errores.leerTodo(),
                            enConsola("Error: no se pudo escribir la salida.\n"));
    }
}

// Once the output is lost, nothing more is read, though the input has more.
TEST(SalidaPerdida, NoSeLeeMas) {
    const Descriptor entrada{pruebas::ficheroDeEntrada("12 5 + f")};
    const Descriptor lleno{open("/dev/full", O_WRONLY)};
    Tuberia errores;
    std::string leido;
    const int estado = consola::principal(
        [&](std::istream& deLaEntrada, std::ostream& salida, std::ostream&) {
            salida << "> ";
            std::getline(deLaEntrada, leido);
            return Desenlace{};
        },
        TrasUnFallo::SIN_PAUSA,
        {entrada.numero(), lleno.numero(), errores.escritura(), pausaDePrueba});
    EXPECT_EQ(leido, "");
    EXPECT_EQ(estado, 1);
}

TEST(ErroresPerdidos, SeVenEnElEstado) {
    const Descriptor entrada{pruebas::ficheroDeEntrada("")};
    Tuberia salida;
    const Descriptor lleno{open("/dev/full", O_WRONLY)};
    const int estado = consola::principal(
        [](std::istream&, std::ostream&, std::ostream& errores) {
            errores << "  No puedo dividir por cero.";
            return Desenlace{};
        },
        TrasUnFallo::SIN_PAUSA,
        {entrada.numero(), salida.escritura(), lleno.numero(), pausaDePrueba});
    EXPECT_EQ(estado, 1);
}

// An exception of the lesson's own is the lesson's to catch: the edge lets
// it through, and an uncaught one ends the program as C++ ends it.
TEST(Principal, NoAtrapaLasExcepcionesDeLaLeccion) {
    const Descriptor entrada{pruebas::ficheroDeEntrada("")};
    Tuberia salida;
    Tuberia errores;
    EXPECT_THROW(consola::principal(
                     [](std::istream&, std::ostream&, std::ostream&) -> Desenlace {
                         throw std::runtime_error{"  No puedo dividir por cero."};
                     },
                     TrasUnFallo::SIN_PAUSA,
                     {entrada.numero(), salida.escritura(), errores.escritura(), pausaDePrueba}),
                 std::runtime_error);
}

// A file read ahead gets back what was not taken, for whoever reads it next.
TEST(Principal, DevuelveAlFicheroLoQueNoSeTomo) {
    const Descriptor entrada{pruebas::ficheroDeEntrada("12 5 + f resto")};
    Tuberia salida;
    Tuberia errores;
    consola::principal(
        [](std::istream& deLaEntrada, std::ostream&, std::ostream&) {
            for (char c = 0; deLaEntrada.get(c) && c != 'f';) {}
            return Desenlace{};
        },
        TrasUnFallo::SIN_PAUSA,
        {entrada.numero(), salida.escritura(), errores.escritura(), pausaDePrueba});
    EXPECT_EQ(lseek(entrada.numero(), 0, SEEK_CUR), 8);
}

// Another program left the descriptor non-blocking: the run waits for the
// input as it would on a blocking one, and leaves the flag as it was.
TEST(SinBloqueo, LaEntradaSeEspera) {
    Tuberia entrada;
    fcntl(entrada.lectura(), F_SETFL, fcntl(entrada.lectura(), F_GETFL) | O_NONBLOCK);
    Tuberia salida;
    Tuberia errores;
    std::thread escritor{[&] {
        std::this_thread::sleep_for(std::chrono::milliseconds{50});
        static_cast<void>(write(entrada.escritura(), "12 5 + f\n", 9));
    }};
    std::string leido;
    const int estado = consola::principal(
        [&](std::istream& deLaEntrada, std::ostream&, std::ostream&) {
            std::getline(deLaEntrada, leido);
            return Desenlace{};
        },
        TrasUnFallo::SIN_PAUSA,
        {entrada.lectura(), salida.escritura(), errores.escritura(), pausaDePrueba});
    escritor.join();
    EXPECT_EQ(leido, "12 5 + f");
    EXPECT_EQ(estado, 0);
    EXPECT_NE(fcntl(entrada.lectura(), F_GETFL) & O_NONBLOCK, 0);
}

// A routine that writes the text whole to standard output, run over the
// descriptors given.
int escribirTodo(const std::string& texto, const Descriptor& entrada, Tuberia& salida,
                 Tuberia& errores) {
    return consola::principal(
        [&](std::istream&, std::ostream& haciaSalida, std::ostream&) {
            haciaSalida << texto;
            return Desenlace{};
        },
        TrasUnFallo::SIN_PAUSA,
        {entrada.numero(), salida.escritura(), errores.escritura(), pausaDePrueba});
}

volatile std::sig_atomic_t senalAtendida = 0;
void atenderSenal(int /*senal*/) { senalAtendida = 1; }

// A signal whose handler the program installed, without SA_RESTART, while
// a write waits for room in a full pipe: the write is made again, and
// nothing is lost.
TEST(SalidaInterrumpida, NoSePierde) {
    struct sigaction accion {};
    accion.sa_handler = atenderSenal;
    struct sigaction previa {};
    sigaction(SIGUSR1, &accion, &previa);
    const Descriptor entrada{pruebas::ficheroDeEntrada("")};
    Tuberia salida;
    Tuberia errores;
    const std::string mucho(1 << 20, 'x');  // far more than a pipe holds
    std::string leido;
    const pthread_t escritor = pthread_self();
    std::thread lector{[&] {
        std::this_thread::sleep_for(std::chrono::milliseconds{50});  // the pipe fills up first
        senalAtendida = 0;
        pthread_kill(escritor, SIGUSR1);
        // Read nothing before the handler has run: the pipe stays full, and the
        // write is interrupted, not finished.
        pruebas::esperarHasta(5000, [] { return senalAtendida != 0; });
        std::array<char, 4096> bloque{};
        for (ssize_t n = 0; (n = read(salida.lectura(), bloque.data(), bloque.size())) > 0;) {
            leido.append(bloque.data(), static_cast<std::size_t>(n));
        }
    }};
    const int estado = escribirTodo(mucho, entrada, salida, errores);
    salida.cerrarEscritura();
    lector.join();
    sigaction(SIGUSR1, &previa, nullptr);
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(leido.size(), mucho.size());
}

TEST(SinBloqueo, LaSalidaNoSePierde) {
    const Descriptor entrada{pruebas::ficheroDeEntrada("")};
    Tuberia salida;
    fcntl(salida.escritura(), F_SETFL, fcntl(salida.escritura(), F_GETFL) | O_NONBLOCK);
    Tuberia errores;
    const std::string mucho(1 << 20, 'x');  // far more than a pipe holds
    std::string leido;
    std::thread lector{[&] {
        std::this_thread::sleep_for(std::chrono::milliseconds{50});  // the pipe fills up first
        std::array<char, 4096> bloque{};
        while (leido.size() < mucho.size()) {
            const ssize_t n = read(salida.lectura(), bloque.data(), bloque.size());
            if (n <= 0) {
                return;
            }
            leido.append(bloque.data(), static_cast<std::size_t>(n));
        }
    }};
    const int estado = escribirTodo(mucho, entrada, salida, errores);
    salida.cerrarEscritura();
    lector.join();
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(leido.size(), mucho.size());
}

}  // namespace
