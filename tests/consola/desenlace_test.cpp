#include "consola/desenlace.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "apoyo/casos.hpp"

namespace {

int pausas = 0;
void contarPausa() { ++pausas; }

// A destination that refuses every byte, like a full disk.
class SalidaImposible : public std::streambuf {
protected:
    // With no buffer set, each character written comes here, and the end-of-file value makes the
    // stream record the failure.
    int_type overflow(int_type /*caracter*/) override { return traits_type::eof(); }
};

struct Caso {
    const char* nombre;
    consola::Desenlace desenlace;
    int estado;
    int pausas;
};

class Concluir : public testing::TestWithParam<Caso> {};

TEST_P(Concluir, DevuelveElEstadoYPausaSoloSiSePide) {
    pausas = 0;
    std::ostringstream salida;
    std::ostringstream errores;
    salida << "texto";
    EXPECT_EQ(consola::concluir(GetParam().desenlace, salida, errores, contarPausa),
              GetParam().estado);
    EXPECT_EQ(pausas, GetParam().pausas);
    EXPECT_EQ(errores.str(), "");
}

const Caso desenlaces[] = {
    {"SinPausa", {.estado = 0, .pausa = false}, 0, 0},
    {"ConPausa", {.estado = 0, .pausa = true}, 0, 1},
    {"ErrorConPausa", {.estado = 1, .pausa = true}, 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Desenlaces, Concluir, testing::ValuesIn(desenlaces), pruebas::porSuNombre);

TEST(Concluir, UnaSalidaPerdidaEsUnFalloSinPausa) {
    pausas = 0;
    SalidaImposible destino;
    std::ostream salida{&destino};
    std::ostringstream errores;
    // The stream has already failed when concluir() gets it, so status 0 must become 1.
    salida << "texto que nadie leerá";
    EXPECT_EQ(consola::concluir({.estado = 0, .pausa = true}, salida, errores, contarPausa), 1);
    EXPECT_EQ(pausas, 0);
    EXPECT_EQ(errores.str(), "Error: no se pudo escribir la salida.\n");
}

// The pause writes too, its line feed at least, and the terminal can go
// while it waits: what it wrote is lost, and that is a failure.
std::ostream* salidaDeLaPausa = nullptr;
// The pause takes no arguments, so it reaches the stream through salidaDeLaPausa, which must be
// set before concluir() runs.
void pausaQuePierdeLaSalida() {
    ++pausas;
    salidaDeLaPausa->setstate(std::ios::badbit);
}

// The output is still good when the pause starts, so only a check made after it can give the 1
// expected here.
TEST(Concluir, UnaSalidaPerdidaEnLaPausaEsUnFallo) {
    pausas = 0;
    std::ostringstream salida;
    std::ostringstream errores;
    salidaDeLaPausa = &salida;
    EXPECT_EQ(
        consola::concluir({.estado = 0, .pausa = true}, salida, errores, pausaQuePierdeLaSalida),
        1);
    EXPECT_EQ(pausas, 1);
    EXPECT_EQ(errores.str(), "Error: no se pudo escribir la salida.\n");
}

}  // namespace
