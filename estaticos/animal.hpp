#pragma once

#include <cstdint>
#include <iosfwd>

namespace estaticos {

// The base of a small family of animals, with a class-wide counter of the
// animals alive: every constructor adds one and the destructor takes one
// away, whatever the kind.
class Animal {
public:
    Animal();
    // A copy is one more animal alive; without this the copy would go
    // uncounted and yet be subtracted when destroyed.
    Animal(const Animal& otro);
    // Assignment changes an animal, not how many there are.
    Animal& operator=(const Animal&) = default;
    // Virtual, so that destroying any animal through a pointer to Animal runs
    // its own destructor, and then this one, which counts it out.
    virtual ~Animal();

    // Virtual although no kind overrides them: the programs reach every
    // animal through a pointer to Animal. They come in this order, after the
    // destructor, because the family's design lists them so.
    [[nodiscard]] virtual std::int16_t getEdad() const;
    virtual void setEdad(std::int16_t nuevaEdad);
    // Writes the animal's sound; a plain Animal makes none.
    virtual void hablar(std::ostream& salida) const;

    // Writes how many animals are alive: "Hay un animal." or "Hay N animales."
    static void mostrarCuenta(std::ostream& salida);
    [[nodiscard]] static std::int32_t getCuenta();

private:
    std::int16_t edad = 0;  // 16 bits, as the family's design has it: years fit with room to spare
    // One for the whole family, whatever the kind. `static inline` (C++17)
    // defines it here; before that, the class only declared it, and one .cpp
    // file defined it: std::int32_t Animal::cuenta = 0;
    static inline std::int32_t cuenta = 0;
};

// The kinds override hablar() only. Their destructors do nothing beyond
// Animal's; they are written out to show that they are virtual too.
class Gato : public Animal {
public:
    ~Gato() override = default;
    void hablar(std::ostream& salida) const override;
};

class Perro : public Animal {
public:
    ~Perro() override = default;
    void hablar(std::ostream& salida) const override;
};

}  // namespace estaticos
