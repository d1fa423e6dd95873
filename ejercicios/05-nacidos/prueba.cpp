// Ejercicio 05: un segundo contador de clase, el de los animales nacidos.

#include <string>

#include "ejercicios/apoyo/ejercicio.hpp"

namespace {

using pruebas::Programa;

constexpr std::string_view queFalta =
    "la línea de los nacidos, al final de la lista. Es un segundo miembro de clase de Animal, "
    "junto a cuenta (estaticos/animal.hpp), que sube en los constructores y no baja nunca, y "
    "una función de clase que lo escribe, llamada al final de crearYBorrar() "
    "(estaticos/programa.cpp).";

// How many animals the listing deletes: as many as were born.
std::size_t borrados(std::string_view salida) {
    std::size_t veces = 0;
    for (std::size_t i = salida.find("Borrando a uno de"); i != std::string_view::npos;
         i = salida.find("Borrando a uno de", i + 1)) {
        ++veces;
    }
    return veces;
}

// Each program, whatever its animals: its last line is the total.
TEST(Nacidos, CadaListaAcabaConSuTotal) {
    for (const Programa programa : {Programa::ESTATICOS1, Programa::ESTATICOS2}) {
        const pruebas::Resultado resultado = pruebas::ejecutar(programa, "");
        const std::string total =
            "\nEn total nacieron " + std::to_string(borrados(resultado.salida)) + " animales.\n";
        if (!resultado.salida.ends_with(total) || resultado.estado != 0) {
            ADD_FAILURE() << "La salida de " << pruebas::nombre(programa) << " acaba en:\n"
                          << pruebas::legible(
                                 resultado.salida.substr(resultado.salida.rfind("Hay ")))
                          << "\ny el ejercicio pide que acabe, tras la línea en blanco del último "
                             "animal, en:\n"
                          << total.substr(1) << "\nQué falta: " << queFalta;
        }
    }
}

}  // namespace
