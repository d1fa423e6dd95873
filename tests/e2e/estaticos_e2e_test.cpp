/*
 * Runs the programs that list animals with empty input and compares every byte they write, along
 * with standard error and the exit status. The parameterised test builds its expected text from
 * shared rows, while the last test has one listing written out by hand, so a mistake in the shared
 * builder cannot pass unnoticed.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "apoyo/casos.hpp"
#include "apoyo/texto_esperado.hpp"
#include "e2e/animales.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::enConsola;
using pruebas::mismosBytes;
using pruebas::Programa;

class Estaticos : public testing::TestWithParam<pruebas::ListadoEsperado> {};

TEST_P(Estaticos, EscribeLaListaCompletaYPausa) {
    const pruebas::ListadoEsperado& esperado = GetParam();
    const pruebas::Resultado resultado = pruebas::ejecutar(esperado.programa, "");
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.salida,
                        pruebas::comoLoEscribe(enConsola(pruebas::listado(esperado))));
    // Compared without conversion, since an empty text has the same bytes in either encoding.
    EXPECT_EQ(resultado.errores, "");
    EXPECT_EQ(resultado.estado, 0);
}

// The rows are in tests/e2e/animales.cpp, shared with the pause's tests.
INSTANTIATE_TEST_SUITE_P(Programas, Estaticos, testing::ValuesIn(pruebas::listadosEsperados()),
                         pruebas::porSuNombre);

// The count falls from 4 to 1 as the ages rise from 2 to 5, and one animal takes the singular. The
// match is exact, so a request for a key after the last blank line would fail it.
TEST(Estaticos, LaListaDeEstaticos2ByteAByte) {
    const pruebas::Resultado resultado = pruebas::ejecutar(Programa::ESTATICOS2, "");
    // The same text twice, with ñ as A4 and then as C3 B1. A hex escape swallows any hex digits
    // after it, so a following letter from a to f would need a new literal.
    EXPECT_PRED_FORMAT2(
        mismosBytes, resultado.salida,
        pruebas::comoLoEscribe(pruebas::segunCodificacion(
            "Programa auxiliar 2: m\x82todos est\xA0ticos.\n\n"
            "Hay 4 animales.\nBorrando a uno de 2 a\xA4os. \xADGuau, Guau!\n\n"
            "Hay 3 animales.\nBorrando a uno de 3 a\xA4os. Miau...\n\n"
            "Hay 2 animales.\nBorrando a uno de 4 a\xA4os. \xADGuau, Guau!\n\n"
            "Hay un animal.\nBorrando a uno de 5 a\xA4os. Miau...\n\n",
            "Programa auxiliar 2: m\xC3\xA9todos est\xC3\xA1ticos.\n\n"
            "Hay 4 animales.\nBorrando a uno de 2 a\xC3\xB1os. \xC2\xA1Guau, Guau!\n\n"
            "Hay 3 animales.\nBorrando a uno de 3 a\xC3\xB1os. Miau...\n\n"
            "Hay 2 animales.\nBorrando a uno de 4 a\xC3\xB1os. \xC2\xA1Guau, Guau!\n\n"
            "Hay un animal.\nBorrando a uno de 5 a\xC3\xB1os. Miau...\n\n")));
}

}  // namespace
