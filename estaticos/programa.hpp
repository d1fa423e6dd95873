#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

namespace estaticos {

// The kinds of animal that a program can bring to life.
enum class Clase { PERRO, GATO };

// A slot of a program's array of animals: the kind born there, and its age.
struct Hueco {
    Clase clase;
    std::int16_t edad;
};

// What an animal program is made of: its title, in console text, and its
// array of animals, slot by slot.
struct Variante {
    std::string_view titulo;
    std::span<const Hueco> huecos;
};

// The lesson: writes the title, brings to life one animal in each slot, in
// order, each on the heap and held through a pointer to Animal; then deletes
// them one by one, writing each time how many are alive, the age of the one
// that goes and its sound.
void crearYBorrar(const Variante& variante, std::ostream& salida);

// An animal program's whole run: crearYBorrar() over the standard output,
// then the pause. Returns the exit status, for main().
int principal(const Variante& variante);

}  // namespace estaticos
