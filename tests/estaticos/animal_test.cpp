/*
 * Checks the count of live animals that Animal keeps for the whole program, the sentence that
 * reports it, the sound of each class and the stored age. The count is shared by all the tests of
 * a run, so each test has to destroy its animals before it ends, or the exact numbers the next
 * ones expect would be off. Two helpers gather what the classes write to a stream into a string,
 * to be compared byte for byte.
 */
#include "estaticos/animal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "apoyo/texto_esperado.hpp"

namespace {

using estaticos::Animal;
using estaticos::Gato;
using estaticos::Perro;

std::string cuentaEscrita() {
    std::ostringstream salida;
    Animal::mostrarCuenta(salida);
    return salida.str();
}

std::string sonido(const Animal& animal) {
    std::ostringstream salida;
    animal.hablar(salida);
    return salida.str();
}

TEST(Animal, CuentaLosAnimalesVivosDeCualquierClase) {
    ASSERT_EQ(Animal::getCuenta(), 0);
    std::unique_ptr<Animal> perro = std::make_unique<Perro>();
    std::unique_ptr<Animal> gato = std::make_unique<Gato>();
    EXPECT_EQ(Animal::getCuenta(), 2);
    gato.reset();  // through a pointer to Animal
    EXPECT_EQ(Animal::getCuenta(), 1);
    perro.reset();
    EXPECT_EQ(Animal::getCuenta(), 0);
}

TEST(Animal, UnaCopiaEsOtroAnimalYAsignarNoCambiaLaCuenta) {
    {
        Perro original;
        original.setEdad(7);
        Perro copia{original};
        EXPECT_EQ(Animal::getCuenta(), 2);
        EXPECT_EQ(copia.getEdad(), 7);

        Gato otro;
        Gato asignado;
        asignado = otro;
        EXPECT_EQ(Animal::getCuenta(), 4);

        // The moved-from copia stays alive until the block ends, so it still counts: original,
        // copia, otro, asignado and the new one make 5.
        const auto movido = std::make_unique<Perro>(std::move(copia));
        EXPECT_EQ(Animal::getCuenta(), 5);
    }
    EXPECT_EQ(Animal::getCuenta(), 0);
}

TEST(Animal, LaFraseDeLaCuenta) {
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, cuentaEscrita(), "Hay 0 animales.\n");
    // One animal has its own singular sentence, with "un" instead of a digit; zero takes the
    // plural, as 2 and 4 do.
    Gato primero;
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, cuentaEscrita(), "Hay un animal.\n");
    Perro segundo;
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, cuentaEscrita(), "Hay 2 animales.\n");
    Gato tercero;
    Perro cuarto;
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, cuentaEscrita(), "Hay 4 animales.\n");
}

TEST(Animal, CadaClaseHablaConSusBytes) {
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, sonido(Gato{}), "Miau...\n");
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, sonido(Perro{}), "¡Guau, Guau!\n");
}

TEST(Animal, UnAnimalSinClaseCuentaPeroNoHabla) {
    const auto animal = std::make_unique<Animal>();
    EXPECT_EQ(Animal::getCuenta(), 1);
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, sonido(*animal), "");
}

TEST(Animal, GuardaLaEdad) {
    const std::unique_ptr<Animal> animales[] = {std::make_unique<Perro>(),
                                                std::make_unique<Gato>()};
    for (const auto& animal : animales) {
        EXPECT_EQ(animal->getEdad(), 0);
        animal->setEdad(4);
        EXPECT_EQ(animal->getEdad(), 4);
    }
}

}  // namespace
