// Ejercicio 10: un programa nuevo en la familia, estaticos3.

#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using ejercicios::Salida;

constexpr std::string_view queFalta =
    "el programa estaticos3. Se añade a la lista de programas, ejemplos_cpp_PROGRAMAS "
    "en CMakeLists.txt, y se construye en estaticos/CMakeLists.txt desde su propio fichero, "
    "estaticos/estaticos3.cpp, con su título y sus animales, como estaticos2.cpp; su página "
    "de manual es paquetes/man/estaticos3.1.in.";

// The listing up to its last animal: what may follow is other exercises'.
TEST(Estaticos3, EscribeSuLista) {
    // The braces build a command line of one word, which picks the overload that first checks
    // whether the program can be run. The test therefore compiles and explains itself before
    // estaticos3 exists. CONSTRUIDOS has to be a string literal, since it is joined to the path at
    // compile time. The title says 4 because the division program already uses 3.
    ejercicios::comprobar({CONSTRUIDOS "/estaticos/estaticos3"},
                          {"Estaticos3", "",
                           "Programa auxiliar 4: métodos estáticos (3).\n\n"
                           "Hay 3 animales.\n"
                           "Borrando a uno de 7 años. Miau...\n\n"
                           "Hay 2 animales.\n"
                           "Borrando a uno de 1 años. ¡Guau, Guau!\n\n"
                           "Hay un animal.\n"
                           "Borrando a uno de 2 años. Miau...\n\n",
                           "", 0, Salida::PRINCIPIO},
                          queFalta);
}

}  // namespace
