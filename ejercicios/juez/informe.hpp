#pragma once

// El informe del juez, para quien enseña y para las herramientas que
// califican: cada ejercicio, hecho o no, en JSON. Como el veredicto, es
// texto en UTF-8 sin llamadas al sistema.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ejercicios/juez/veredicto.hpp"

namespace juez {

// Lo que se sabe de un ejercicio: si no se pudo leer, por qué (error); si
// se juzgó, su primer caso que no pasa, o nada si está hecho.
struct Juzgado {
    const Ejercicio* ejercicio;
    std::optional<Fallo> fallo;
    std::string error;
};

// Un texto como cadena de JSON, entre comillas: el UTF-8 queda como está y
// los caracteres de control van escapados.
std::string enJson(std::string_view texto);

// El informe, con esta forma (las claves, siempre en este orden):
//
//   {"hechos": 4, "seguidos": 3, "total": 10, "ejercicios": [
//     {"numero": "01", "carpeta": "01-titulo", "titulo": "…", "hecho": true},
//     {"numero": "04", "carpeta": "04-vaca", "titulo": "…", "hecho": false,
//      "caso": "…", "enQue": "…", "falta": "…"},
//     {"numero": "05", "carpeta": "05-nacidos", "titulo": "…", "hecho": false,
//      "error": "…"}, …]}
//
// hechos cuenta todos los hechos, sin exigir el orden; seguidos, los hechos
// desde el 01 hasta el primero que no lo está, que es lo que cuenta el juez.
std::string informe(const std::vector<Juzgado>& juzgados);

}  // namespace juez
