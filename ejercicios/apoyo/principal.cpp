// The main of every exercise's test: GoogleTest's run, then one line in
// Spanish that says whether the exercise is done, and where to go next.
// EJERCICIO and SIGUIENTE are the exercise's folder and the next one's.

#include <iostream>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int estado = RUN_ALL_TESTS();
    if (estado != 0) {
        std::cout << "\nEl ejercicio " EJERCICIO
                     " aún no está hecho: lee arriba qué falta.\n"
                     "El enunciado: " EJERCICIO
                     "/enunciado.md\n"
                     "Las pistas:   " EJERCICIO "/pistas.md\n";
    } else if (std::string_view{SIGUIENTE}.empty()) {
        std::cout << "\n¡Hecho! Era el último ejercicio.\n";
    } else {
        std::cout << "\n¡Ejercicio " EJERCICIO " hecho! El siguiente: " SIGUIENTE "/enunciado.md\n";
    }
    return estado;
}
