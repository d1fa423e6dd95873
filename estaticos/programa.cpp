#include "estaticos/programa.hpp"

#include <memory>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "consola/principal.hpp"
#include "estaticos/animal.hpp"

namespace estaticos {

namespace {

std::unique_ptr<Animal> nacer(Clase clase) {
    switch (clase) {
        case Clase::PERRO: return std::make_unique<Perro>();
        case Clase::GATO: return std::make_unique<Gato>();
    }
    // El switch tiene un case por clase de animal (-Wswitch lo asegura), así
    // que aquí solo llega un número convertido a Clase que no es ninguno de sus
    // enumeradores.
    throw std::invalid_argument{"un valor que no es ninguna Clase"};
}

}  // namespace

void crearYBorrar(const Variante& variante, std::ostream& salida) {
    salida << variante.titulo;

    // El contador estático de Animal incluye a cada animal, sea cual sea su
    // clase, desde su construcción hasta su destrucción.
    std::vector<std::unique_ptr<Animal>> animales;
    for (const Hueco& hueco : variante.huecos) {
        animales.push_back(nacer(hueco.clase));
        animales.back()->setEdad(hueco.edad);
    }

    for (auto& animal : animales) {
        Animal::mostrarCuenta(salida);
        salida << "Borrando a uno de " << animal->getEdad() << " años. ";
        animal->hablar(salida);
        salida << '\n';
        animal.reset();  // lo destruye el destructor virtual, sea cual sea su clase
    }
}

int principal(const Variante& variante) {
    // La lambda solo guarda una referencia. Es tan pequeña que las bibliotecas
    // estándar habituales la guardan dentro de std::function sin pedir
    // memoria. Así, pasarla a principal() no puede fallar por falta de memoria
    // antes de que empiece la ejecución: si falta memoria, es la propia
    // ejecución la que informa de ello.
    return consola::principal(
        [&variante](std::istream& /*entrada*/, std::ostream& salida, std::ostream& /*errores*/) {
            crearYBorrar(variante, salida);
            return consola::Desenlace{.estado = 0, .pausa = true};
        },
        consola::TrasUnFallo::PAUSA);
}

}  // namespace estaticos
