/*
 * Finds the learners' texts under EJEMPLOS_FUENTES, loads them and cuts Markdown into fenced
 * blocks. The list holds names relative to that root, which is what the loader takes; the splitter
 * works on text already in memory. No state is kept between calls.
 */
#include "apoyo/documentos.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace pruebas {

std::string documento(std::string_view nombre) {
    std::ifstream fichero{std::string{EJEMPLOS_FUENTES} + "/" + std::string{nombre},
                          std::ios::binary};
    // A file that did not open yields no characters, hence the empty string.
    return {std::istreambuf_iterator<char>{fichero}, std::istreambuf_iterator<char>{}};
}

std::vector<std::string> textosDeQuienAprende() {
    std::vector<std::string> nombres{
        "README.es.md",          "ejercicios/guia_docente.md", "ejercicios/juez/errores.toml",
        "calculadora/README.md", "excepciones/README.md",      "estaticos/README.md"};
    std::vector<std::string> ejercicios;
    for (const auto& carpeta : std::filesystem::directory_iterator{
             std::filesystem::path{EJEMPLOS_FUENTES} / "ejercicios"}) {
        const std::string nombre = carpeta.path().filename().string();
        if (carpeta.is_directory() && !nombre.empty() && nombre.front() >= '0' &&
            nombre.front() <= '9') {
            ejercicios.push_back(nombre);
        }
    }
    // Directory order is unspecified; sorting makes the list repeatable. The order is textual:
    // "10" comes before "2".
    std::sort(ejercicios.begin(), ejercicios.end());
    for (const std::string& ejercicio : ejercicios) {
        for (const char* archivo : {"/enunciado.md", "/pistas.md", "/casos.toml"}) {
            nombres.push_back("ejercicios/" + ejercicio + archivo);
        }
    }
    return nombres;
}

std::vector<Bloque> bloques(std::string_view markdown) {
    std::vector<Bloque> hallados;
    std::istringstream lineas{std::string{markdown}};
    bool dentro = false;
    int numero = 0;
    for (std::string linea; std::getline(lineas, linea);) {
        ++numero;
        // Each fence flips dentro, so a closing one adds no block; "```sh" on the first line opens
        // {"sh", "", 1}. A block never closed runs to the end.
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
