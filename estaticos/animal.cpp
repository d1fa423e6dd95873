/*
 * Keeps cuenta equal to the number of live animals by pairing each constructor's increment with
 * the destructor's decrement.
 */
#include "estaticos/animal.hpp"

#include <ostream>

namespace estaticos {

Animal::Animal() { ++cuenta; }

// A copy is destroyed too, so without this increment cuenta would end up too low.
Animal::Animal(const Animal& otro) : edad{otro.edad} { ++cuenta; }

Animal::~Animal() { --cuenta; }

std::int16_t Animal::getEdad() const { return edad; }

void Animal::setEdad(std::int16_t nuevaEdad) { edad = nuevaEdad; }

void Animal::hablar(std::ostream& /*salida*/) const {}

void Animal::mostrarCuenta(std::ostream& salida) {
    // Zero takes the plural: "Hay 0 animales."
    if (cuenta == 1) {
        salida << "Hay un animal.\n";
    } else {
        salida << "Hay " << cuenta << " animales.\n";
    }
}

std::int32_t Animal::getCuenta() { return cuenta; }

void Gato::hablar(std::ostream& salida) const { salida << "Miau...\n"; }

void Perro::hablar(std::ostream& salida) const { salida << "¡Guau, Guau!\n"; }

}  // namespace estaticos
