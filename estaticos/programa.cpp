#include "estaticos/programa.hpp"

#include <memory>
#include <ostream>

#include "consola/fallos.hpp"
#include "consola/texto.hpp"
#include "estaticos/animal.hpp"

namespace estaticos {

using consola::operator""_consola;

namespace {

// Dogs at the even slots, cats at the odd ones.
std::unique_ptr<Animal> crearAnimal(std::size_t hueco) {
    if (hueco % 2 == 0) {
        return std::make_unique<Perro>();
    }
    return std::make_unique<Gato>();
}

// The lesson: every animal, whatever its kind, counts in Animal's
// class-wide counter from its construction to its destruction.
void crearYBorrar(const Variante& variante, std::ostream& salida) {
    salida << variante.titulo;

    // On the heap, each held through a pointer to Animal, whatever its kind.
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
}

}  // namespace

consola::Desenlace ejecutar(const Variante& variante, std::ostream& salida, std::ostream& errores) {
    // Not the lesson: memory that runs out is said on errores (see
    // consola/fallos.hpp), and pauses, so that a console window keeps it.
    return consola::vigilar(errores, {.estado = 1, .pausa = true}, [&] {
        crearYBorrar(variante, salida);
        return consola::Desenlace{.estado = 0, .pausa = true};
    });
}

}  // namespace estaticos
