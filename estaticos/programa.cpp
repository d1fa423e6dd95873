#include "estaticos/programa.hpp"

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "consola/principal.hpp"
#include "consola/texto.hpp"
#include "estaticos/animal.hpp"

namespace estaticos {

using consola::operator""_consola;

namespace {

std::unique_ptr<Animal> nacer(Clase clase) {
    switch (clase) {
        case Clase::PERRO: return std::make_unique<Perro>();
        case Clase::GATO: return std::make_unique<Gato>();
    }
    // The switch has a case for every kind (-Wswitch makes sure), so only a
    // number cast to Clase from outside its values gets here.
    throw std::invalid_argument{"not a Clase"};
}

}  // namespace

void crearYBorrar(const Variante& variante, std::ostream& salida) {
    salida << variante.titulo;

    // Every animal, whatever its kind, counts in Animal's class-wide counter
    // from its construction to its destruction.
    std::vector<std::unique_ptr<Animal>> animales;
    for (const Hueco& hueco : variante.huecos) {
        animales.push_back(nacer(hueco.clase));
        animales.back()->setEdad(hueco.edad);
    }

    for (auto& animal : animales) {
        Animal::mostrarCuenta(salida);
        salida << "Borrando a uno de "_consola << animal->getEdad() << " años. "_consola;
        animal->hablar(salida);
        salida << '\n';
        animal.reset();  // through Animal's virtual destructor, whatever the kind
    }
}

int principal(const Variante& variante) {
    // What the run needs is one reference, which std::function holds without
    // taking memory: memory may be short before the run begins.
    return consola::principal(
        [&variante](std::istream& /*entrada*/, std::ostream& salida, std::ostream& /*errores*/) {
            crearYBorrar(variante, salida);
            return consola::Desenlace{.estado = 0, .pausa = true};
        },
        consola::TrasUnFallo::PAUSA);
}

}  // namespace estaticos
