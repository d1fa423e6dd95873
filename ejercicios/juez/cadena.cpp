/*
 * Finds which top-level folders a patch writes to, and builds the message shown when an exercise
 * rests on an earlier one that is not done either. The two functions are independent and keep no
 * state: each returns a value made from its arguments.
 */
#include "ejercicios/juez/cadena.hpp"

#include <algorithm>
#include <sstream>

namespace juez {

std::vector<std::string> programasDe(std::string_view parche) {
    std::vector<std::string> programas;
    std::istringstream lineas{std::string{parche}};
    constexpr std::string_view marca = "+++ b/";
    for (std::string linea; std::getline(lineas, linea);) {
        // The search starts after the marker: in "+++ b/estaticos/animal.hpp" the slash is at 15,
        // and the 9 characters from 6 on are the folder. A root file has no such slash and is
        // skipped, as is a line shorter than the marker.
        const std::size_t barra = linea.find('/', marca.size());
        if (!linea.starts_with(marca) || barra == std::string::npos) {
            continue;
        }
        std::string programa = linea.substr(marca.size(), barra - marca.size());
        if (std::find(programas.begin(), programas.end(), programa) == programas.end()) {
            programas.push_back(std::move(programa));
        }
    }
    return programas;
}

// fallo must belong to anterior, and its caso must point to a case, since its falta is read here.
std::string faltaElAnterior(const Ejercicio& ejercicio, const Ejercicio& anterior,
                            const Fallo& fallo) {
    const std::string este = ejercicio.carpeta.substr(0, 2);
    const std::string aquel = anterior.carpeta.substr(0, 2);
    return parrafo("El ejercicio " + este + " (" + ejercicio.titulo +
                   ") aún no está hecho, y se hace sobre el " + aquel + " (" + anterior.titulo +
                   "), que tampoco lo está: haz antes el " + aquel +
                   ". Para saltártelo, ejecuta ejercicios/ponerse-al-dia " + este +
                   ": deja el programa como lo deja la solución del " + aquel + ".") +
           "\n" +
           parrafo("Qué falta: el ejercicio " + aquel + ", al que le falta " + fallo.caso->falta) +
           "\nEl enunciado: ejercicios/" + ejercicio.carpeta +
           "/enunciado.md\nLas pistas:   ejercicios/" + ejercicio.carpeta +
           "/pistas.md\nEl enunciado del " + aquel + ": ejercicios/" + anterior.carpeta +
           "/enunciado.md\n";
}

}  // namespace juez
