#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string_view>

#include "consola/desenlace.hpp"

namespace estaticos {

// Each program brings this many animals to life: a dog, a cat, a dog, a cat.
inline constexpr std::size_t numeroDeAnimales = 4;

// What tells the two animal programs apart.
struct Variante {
    std::string_view titulo;                            // in console text
    std::array<std::int16_t, numeroDeAnimales> edades;  // slot by slot
};

// The animal program's run: creates two dogs and two cats, then deletes them
// one by one, writing each time how many are alive, the age of the one that
// goes and its sound. Exhausted memory is said on errores, with status 1.
consola::Desenlace ejecutar(const Variante& variante, std::ostream& salida, std::ostream& errores);

}  // namespace estaticos
