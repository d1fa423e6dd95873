#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "apoyo/casos.hpp"
#include "apoyo/texto_esperado.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::enConsola;
using pruebas::mismosBytes;
using pruebas::Programa;

// The listing both programs share, after the title, for the given ages; in
// UTF-8, as people read it.
std::string borrados(int edad0, int edad1, int edad2, int edad3) {
    const std::string perro = "¡Guau, Guau!\n";
    const std::string gato = "Miau...\n";
    auto borrando = [](int edad) {
        return "Borrando a uno de " + std::to_string(edad) + " años. ";
    };
    return "Hay 4 animales.\n" + borrando(edad0) + perro + "\n" + "Hay 3 animales.\n" +
           borrando(edad1) + gato + "\n" + "Hay 2 animales.\n" + borrando(edad2) + perro + "\n" +
           "Hay un animal.\n" + borrando(edad3) + gato + "\n";
}

struct Variante {
    const char* nombre;
    Programa programa;
    std::string titulo;
    std::array<int, 4> edades;
};

void PrintTo(const Variante& variante, std::ostream* os) { *os << variante.nombre; }

class Estaticos : public testing::TestWithParam<Variante> {};

TEST_P(Estaticos, EscribeLaListaCompletaYPausa) {
    const Variante& variante = GetParam();
    const pruebas::Resultado resultado = pruebas::ejecutar(variante.programa, "");
    const auto [edad0, edad1, edad2, edad3] = variante.edades;
    EXPECT_PRED_FORMAT2(
        mismosBytes, resultado.salida,
        pruebas::salidaEsperada(enConsola(variante.titulo + borrados(edad0, edad1, edad2, edad3)),
                                true));
    EXPECT_EQ(resultado.errores, "");
    EXPECT_EQ(resultado.estado, 0);
}

const Variante variantes[] = {
    {"Estaticos1",
     Programa::ESTATICOS1,
     "Programa auxiliar 1: métodos estáticos (1).\n\n",
     {2, 1, 4, 3}},
    {"Estaticos2",
     Programa::ESTATICOS2,
     "Programa auxiliar 2: métodos estáticos.\n\n",
     {2, 3, 4, 5}},
};

INSTANTIATE_TEST_SUITE_P(Programas, Estaticos, testing::ValuesIn(variantes), pruebas::porSuNombre);

TEST(Estaticos, LaListaDeEstaticos2ByteAByte) {
    const pruebas::Resultado resultado = pruebas::ejecutar(Programa::ESTATICOS2, "");
    EXPECT_PRED_FORMAT2(
        mismosBytes, resultado.salida,
        pruebas::salidaEsperada(
            pruebas::segunCodificacion(
                "Programa auxiliar 2: m\x82todos est\xA0ticos.\n\n"
                "Hay 4 animales.\nBorrando a uno de 2 a\xA4os. \xADGuau, Guau!\n\n"
                "Hay 3 animales.\nBorrando a uno de 3 a\xA4os. Miau...\n\n"
                "Hay 2 animales.\nBorrando a uno de 4 a\xA4os. \xADGuau, Guau!\n\n"
                "Hay un animal.\nBorrando a uno de 5 a\xA4os. Miau...\n\n",
                "Programa auxiliar 2: m\xC3\xA9todos est\xC3\xA1ticos.\n\n"
                "Hay 4 animales.\nBorrando a uno de 2 a\xC3\xB1os. \xC2\xA1Guau, Guau!\n\n"
                "Hay 3 animales.\nBorrando a uno de 3 a\xC3\xB1os. Miau...\n\n"
                "Hay 2 animales.\nBorrando a uno de 4 a\xC3\xB1os. \xC2\xA1Guau, Guau!\n\n"
                "Hay un animal.\nBorrando a uno de 5 a\xC3\xB1os. Miau...\n\n"),
            true));
}

}  // namespace
