/*
 * Builds the text that each animal program should print from a table of titles and animals. The
 * lookup by program finds its row and hands it to the overload that renders it. The table is a
 * static local, built at the first call, so another file's static initializers can use it too.
 */
#include "e2e/animales.hpp"

#include <stdexcept>

namespace pruebas {

namespace {

// What an animal says.
constexpr std::string_view perro = "¡Guau, Guau!\n";
constexpr std::string_view gato = "Miau...\n";

}  // namespace

const std::vector<ListadoEsperado>& listadosEsperados() {
    static const std::vector<ListadoEsperado> listados{
        {"Estaticos1",
         Programa::ESTATICOS1,
         "Programa auxiliar 1: métodos estáticos (1).\n\n",
         {{perro, 2}, {gato, 1}, {perro, 4}, {gato, 3}}},
        {"Estaticos2",
         Programa::ESTATICOS2,
         "Programa auxiliar 2: métodos estáticos.\n\n",
         {{perro, 2}, {gato, 3}, {perro, 4}, {gato, 5}}},
    };
    return listados;
}

void PrintTo(const ListadoEsperado& esperado, std::ostream* os) {
    *os << esperado.nombre << " (" << esperado.animales.size() << " animals)";
}

std::string listado(const ListadoEsperado& esperado) {
    std::string texto{esperado.titulo};
    // The count starts at the row's size and drops after each animal: four animals give 4, 3, 2
    // and then the singular line.
    for (std::size_t vivos = esperado.animales.size();
         const AnimalEsperado& animal : esperado.animales) {
        texto += vivos == 1 ? "Hay un animal.\n" : "Hay " + std::to_string(vivos) + " animales.\n";
        texto += "Borrando a uno de " + std::to_string(animal.edad) + " años. ";
        texto += animal.sonido;
        texto += "\n";
        --vivos;
    }
    return texto;
}

std::string listado(Programa programa) {
    for (const ListadoEsperado& esperado : listadosEsperados()) {
        if (esperado.programa == programa) {
            return listado(esperado);
        }
    }
    throw std::invalid_argument{"not an animal program"};
}

}  // namespace pruebas
