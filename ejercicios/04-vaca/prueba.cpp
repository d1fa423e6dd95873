// Ejercicio 04: una vaca, en estaticos1 solamente.

#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using ejercicios::Salida;
using pruebas::Programa;

constexpr std::string_view queFalta =
    "la vaca. Es una clase Vaca junto a Gato y Perro (estaticos/animal.hpp, y su "
    "hablar() en estaticos/animal.cpp), una Clase VACA con su caso en nacer() "
    "(estaticos/programa.hpp y programa.cpp), y un quinto hueco en los huecos de "
    "estaticos/estaticos1.cpp.";

// The listing up to its last animal: what may follow is other exercises'.
TEST(Vaca, Estaticos1TieneCincoAnimales) {
    // The text fixes the order of deletion as well as the count, and the last count must use the
    // singular, Hay un animal. The cow comes last, so the four animals before it keep their
    // places.
    ejercicios::comprobar(Programa::ESTATICOS1,
                          {"Estaticos1", "",
                           "Programa auxiliar 1: métodos estáticos (1).\n\n"
                           "Hay 5 animales.\n"
                           "Borrando a uno de 2 años. ¡Guau, Guau!\n\n"
                           "Hay 4 animales.\n"
                           "Borrando a uno de 1 años. Miau...\n\n"
                           "Hay 3 animales.\n"
                           "Borrando a uno de 4 años. ¡Guau, Guau!\n\n"
                           "Hay 2 animales.\n"
                           "Borrando a uno de 3 años. Miau...\n\n"
                           "Hay un animal.\n"
                           "Borrando a uno de 6 años. ¡Muu, Muu!\n\n",
                           "", 0, Salida::PRINCIPIO},
                          queFalta);
}

TEST(Vaca, Estaticos2NoLaTiene) {
    // This test looks for fragments instead of comparing the whole output, so a new title or an
    // extra closing line does not make it fail.
    const pruebas::Resultado resultado = pruebas::ejecutar(Programa::ESTATICOS2, "");
    // The fragment goes through enConsola() because the program's output is compared in the
    // console's encoding, not in the source's UTF-8.
    EXPECT_EQ(resultado.salida.find(pruebas::enConsola("Muu")), std::string::npos)
        << "estaticos2 tiene una vaca, y el ejercicio la pide solo en estaticos1: sus "
           "animales están en estaticos/estaticos2.cpp.";
    // An output with no list at all would also lack Muu and pass the check above, so the count has
    // to appear too.
    EXPECT_NE(resultado.salida.find("Hay 4 animales."), std::string::npos)
        << "estaticos2 ya no tiene cuatro animales, y el ejercicio no lo cambia.";
}

}  // namespace
