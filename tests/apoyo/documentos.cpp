/*
 * Loads a project document whole, and cuts Markdown text into its fenced blocks in one pass over
 * the lines, switching between inside and outside at each fence.
 */
#include "apoyo/documentos.hpp"

#include <fstream>
#include <iterator>
#include <sstream>

namespace pruebas {

std::string documento(std::string_view nombre) {
    std::ifstream fichero{std::string{EJEMPLOS_FUENTES} + "/" + std::string{nombre},
                          std::ios::binary};
    return {std::istreambuf_iterator<char>{fichero}, std::istreambuf_iterator<char>{}};
}

std::vector<Bloque> bloques(std::string_view markdown) {
    std::vector<Bloque> hallados;
    std::istringstream lineas{std::string{markdown}};
    bool dentro = false;
    int numero = 0;
    for (std::string linea; std::getline(lineas, linea);) {
        ++numero;
        // The same test opens and closes a block, and one never closed is kept with its lines up
        // to the end.
        if (linea.starts_with("```")) {
            if (!dentro) {
                hallados.push_back({linea.substr(3), "", numero});
            }
            dentro = !dentro;
        } else if (dentro) {
            hallados.back().texto += linea + "\n";
        }
    }
    return hallados;
}

}  // namespace pruebas
