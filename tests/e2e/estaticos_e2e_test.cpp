#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "apoyo/casos.hpp"
#include "apoyo/texto_esperado.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::enConsola;
using pruebas::mismosBytes;
using pruebas::Programa;

// What an animal says; the animals of a program's row, slot by slot.
const std::string perro = "¡Guau, Guau!\n";
const std::string gato = "Miau...\n";

struct Animal {
    const std::string& sonido;
    int edad;
};

struct Variante {
    const char* nombre;
    Programa programa;
    std::string titulo;
    std::vector<Animal> animales;
};

void PrintTo(const Variante& variante, std::ostream* os) {
    *os << variante.nombre << " (" << variante.animales.size() << " animals)";
}

// The listing after the title, in UTF-8, as people read it: for each animal
// in turn, how many are alive, its age and its sound.
std::string borrados(const std::vector<Animal>& animales) {
    std::string listado;
    for (std::size_t vivos = animales.size(); const Animal& animal : animales) {
        listado +=
            vivos == 1 ? "Hay un animal.\n" : "Hay " + std::to_string(vivos) + " animales.\n";
        listado +=
            "Borrando a uno de " + std::to_string(animal.edad) + " años. " + animal.sonido + "\n";
        --vivos;
    }
    return listado;
}

class Estaticos : public testing::TestWithParam<Variante> {};

TEST_P(Estaticos, EscribeLaListaCompletaYPausa) {
    const Variante& variante = GetParam();
    const pruebas::Resultado resultado = pruebas::ejecutar(variante.programa, "");
    EXPECT_PRED_FORMAT2(
        mismosBytes, resultado.salida,
        pruebas::salidaEsperada(enConsola(variante.titulo + borrados(variante.animales)), true));
    EXPECT_EQ(resultado.errores, "");
    EXPECT_EQ(resultado.estado, 0);
}

const Variante variantes[] = {
    {"Estaticos1",
     Programa::ESTATICOS1,
     "Programa auxiliar 1: métodos estáticos (1).\n\n",
     {{perro, 2}, {gato, 1}, {perro, 4}, {gato, 3}}},
    {"Estaticos2",
     Programa::ESTATICOS2,
     "Programa auxiliar 2: métodos estáticos.\n\n",
     {{perro, 2}, {gato, 3}, {perro, 4}, {gato, 5}}},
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
