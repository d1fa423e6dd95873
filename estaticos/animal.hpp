#pragma once

#include <cstdint>
#include <iosfwd>

namespace estaticos {

// La base de una pequeña familia de animales, con un contador estático de los
// animales vivos: cada constructor suma uno y el destructor resta uno, sea
// cual sea la clase de animal.
class Animal {
public:
    Animal();
    // Una copia es un animal vivo más; sin este constructor, la copia no se
    // contaría y, sin embargo, se restaría al destruirla.
    Animal(const Animal& otro);
    // La asignación cambia un animal, no cuántos hay.
    Animal& operator=(const Animal&) = default;
    // Virtual, para que destruir cualquier animal mediante un puntero a Animal
    // ejecute su propio destructor y después este, que lo descuenta.
    virtual ~Animal();

    // Virtuales para que una clase derivada pueda redefinirlas, aunque ninguna
    // lo hace todavía; los programas llegan a cada animal mediante un puntero
    // a Animal.
    [[nodiscard]] virtual std::int16_t getEdad() const;
    virtual void setEdad(std::int16_t nuevaEdad);
    // Escribe el sonido del animal; un Animal a secas no hace ninguno.
    virtual void hablar(std::ostream& salida) const;

    // Escribe cuántos animales hay vivos: "Hay un animal." o "Hay N animales."
    static void mostrarCuenta(std::ostream& salida);
    [[nodiscard]] static std::int32_t getCuenta();

private:
    std::int16_t edad = 0;  // los años de un animal caben de sobra en 16 bits
    // Un solo contador para toda la familia, sea cual sea la clase de animal.
    // `static inline` (C++17) lo define aquí; antes, la clase solo lo
    // declaraba, y un archivo .cpp lo definía: std::int32_t Animal::cuenta = 0;
    static inline std::int32_t cuenta = 0;
};

// Las clases derivadas solo redefinen hablar(). Sus destructores no hacen nada
// más que el de Animal; se escriben para mostrar que también son virtuales.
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
