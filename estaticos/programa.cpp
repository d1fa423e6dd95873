#include "estaticos/programa.hpp"

#include <memory>
#include <ostream>

#include "consola/texto.hpp"
#include "estaticos/animal.hpp"

namespace estaticos {

namespace {

using consola::literales::operator""_consola;

// Dogs at the even slots, cats at the odd ones.
std::unique_ptr<Animal> crearAnimal(std::size_t hueco) {
    if (hueco % 2 == 0) {
        return std::make_unique<Perro>();
    }
    return std::make_unique<Gato>();
}

}  // namespace

consola::Desenlace ejecutar(const Variante& variante, std::ostream& salida) {
    salida << variante.titulo;

    std::array<std::unique_ptr<Animal>, numeroDeAnimales> animales;
    for (std::size_t hueco = 0; hueco < animales.size(); ++hueco) {
        animales[hueco] = crearAnimal(hueco);
        animales[hueco]->setEdad(variante.edades[hueco]);
    }

    for (auto& animal : animales) {
        Animal::mostrarCuenta(salida);
        salida << "Borrando a uno de "_consola << animal->getEdad() << " años. "_consola;
        animal->hablar(salida);
        salida << '\n';
        animal.reset();  // through Animal's virtual destructor, whatever the kind
    }
    return {.estado = 0, .pausa = true};
}

}  // namespace estaticos
