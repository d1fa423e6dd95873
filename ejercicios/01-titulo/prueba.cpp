// Ejercicio 01: el título de estaticos2, con acentos.

#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using ejercicios::Salida;
using pruebas::Programa;

constexpr std::string_view queFalta =
    "el título de estaticos2 aún no es el nuevo. Está en estaticos/estaticos2.cpp: es el "
    ".titulo que main() da a estaticos::principal().";

// Only the title counts here: what follows it is other exercises' business.
TEST(Titulo, Estaticos2TieneElNuevo) {
    ejercicios::comprobar(
        Programa::ESTATICOS2,
        {"Estaticos2", "", "Programa auxiliar 2: ¿cuántos animales quedan?\n\nHay ", "", 0,
         Salida::PRINCIPIO},
        queFalta);
}

TEST(Titulo, Estaticos1SigueComoEstaba) {
    ejercicios::comprobar(Programa::ESTATICOS1,
                          {"Estaticos1", "", "Programa auxiliar 1: métodos estáticos (1).\n\nHay ",
                           "", 0, Salida::PRINCIPIO},
                          "estaticos1 ha cambiado de título, y el ejercicio pide cambiar "
                          "solo el de estaticos2 (estaticos/estaticos2.cpp).");
}

}  // namespace
