/*
 * Builds the JSON report by joining strings, in one pass over the judged exercises. Each one adds
 * an object to a list while two counters advance, and the counters go in front of that list at the
 * end. Every text passes through the escaping function, which also adds the quotes, so callers
 * must not.
 */
#include "ejercicios/juez/informe.hpp"

#include <array>
#include <cstddef>

namespace juez {

std::string enJson(std::string_view texto) {
    std::string json = "\"";
    for (const char c : texto) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and count as a control
        // character below; unsigned, it is 195.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\t') {
            json += "\\t";
        } else if (c == '\r') {
            json += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            constexpr std::array<char, 16> cifras{'0', '1', '2', '3', '4', '5', '6', '7',
                                                  '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
            json += "\\u00";
            json += cifras.at(byte >> 4U);
            json += cifras.at(byte & 0xfU);
        } else {
            json += c;  // los bytes de UTF-8 pasan tal cual
        }
    }
    return json + '"';
}

std::string informe(const std::vector<Juzgado>& juzgados) {
    std::size_t hechos = 0;
    std::size_t seguidos = 0;
    bool enRacha = true;
    std::string lista;
    for (const Juzgado& juzgado : juzgados) {
        const Ejercicio& ejercicio = *juzgado.ejercicio;
        const bool hecho = juzgado.error.empty() && !juzgado.fallo;
        hechos += hecho ? 1 : 0;
        // Stays false after the first exercise not done: done, done, not done, done gives hechos 3
        // and seguidos 2.
        enRacha = enRacha && hecho;
        seguidos += enRacha ? 1 : 0;
        lista += lista.empty() ? "\n    " : ",\n    ";
        lista += "{\"numero\": " + enJson(ejercicio.carpeta.substr(0, 2)) +
                 ", \"carpeta\": " + enJson(ejercicio.carpeta) +
                 ", \"titulo\": " + enJson(ejercicio.titulo) +
                 ", \"hecho\": " + (hecho ? "true" : "false");
        if (!juzgado.error.empty()) {
            lista += ", \"error\": " + enJson(juzgado.error);
        } else if (juzgado.fallo) {
            // caso is a pointer, so the exercise's cases must outlive this call.
            lista += ", \"caso\": " + enJson(juzgado.fallo->caso->nombre) +
                     ", \"enQue\": " + enJson(juzgado.fallo->enQue) +
                     ", \"falta\": " + enJson(juzgado.fallo->caso->falta);
        }
        lista += "}";
    }
    return "{\"hechos\": " + std::to_string(hechos) +
           ", \"seguidos\": " + std::to_string(seguidos) +
           ", \"total\": " + std::to_string(juzgados.size()) + ", \"ejercicios\": [" + lista +
           (lista.empty() ? "" : "\n  ") + "]}\n";
}

}  // namespace juez
