#pragma once

// What the animal programs write, in UTF-8 as people read it, from one table
// of their titles and animals: the end-to-end tests of the programs and of
// the pause both expect it, so a change to a program's animals is one row.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/programas.hpp"

namespace pruebas {

struct AnimalEsperado {
    std::string_view sonido;  // "¡Guau, Guau!\n"
    int edad;
};

struct ListadoEsperado {
    const char* nombre;
    Programa programa;
    std::string_view titulo;
    std::vector<AnimalEsperado> animales;  // slot by slot
};

// As a failing case shows it.
void PrintTo(const ListadoEsperado& esperado, std::ostream* os);

// Every animal program's row.
const std::vector<ListadoEsperado>& listadosEsperados();

// The program's whole listing: its title, then, for each animal in turn, how
// many are alive, its age and its sound.
std::string listado(const ListadoEsperado& esperado);
std::string listado(Programa programa);

}  // namespace pruebas
