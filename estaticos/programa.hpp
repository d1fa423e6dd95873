#pragma once

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

namespace estaticos {

// Las clases de animal que un programa puede hacer nacer.
enum class Clase { PERRO, GATO };

// Un hueco del array de animales de un programa: la clase de animal que nace
// en él, y su edad.
struct Hueco {
    Clase clase;
    std::int16_t edad;
};

// De qué está hecho un programa de animales: su título y su array de
// animales, hueco a hueco.
struct Variante {
    std::string_view titulo;
    std::span<const Hueco> huecos;
};

// La lección: esta función escribe el título y hace nacer un animal en cada
// hueco, en orden, cada uno en memoria dinámica y guardado en un puntero a
// Animal. Después los borra uno a uno, y escribe cada vez cuántos hay vivos,
// la edad del que se va y su sonido.
void crearYBorrar(const Variante& variante, std::ostream& salida);

// La ejecución entera de un programa de animales: crearYBorrar() sobre la
// salida estándar, y después la pausa. Devuelve el estado de salida, para
// main().
int principal(const Variante& variante);

}  // namespace estaticos
