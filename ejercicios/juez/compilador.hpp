#pragma once

// Lo que el juez explica de lo que escribe el compilador, o el enlazador,
// cuando una construcción falla: el primer error que reconoce su tabla de
// errores (ejercicios/juez/errores.toml), en español, con su archivo, su
// línea y su columna. Es texto en UTF-8, sin llamadas al sistema, para que
// la página lo explique igual con los mensajes de Clang.

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "ejercicios/juez/casos.hpp"

namespace juez {

// Un mensaje del compilador o del enlazador: "a.cpp:10:5: error: ...".
struct Diagnostico {
    std::string archivo;   // vacío si el mensaje no dice de qué archivo es
    int linea = 0;         // 0 si no la dice
    int columna = 0;       // 0 si no la dice, como el enlazador
    bool esAviso = false;  // una advertencia, que no detiene la construcción
    bool esNota = false;   // note:, o "required from here": acompaña a otro mensaje
    std::string mensaje;   // con las comillas tipográficas pasadas a '
};

// Los mensajes de una salida del compilador, en su orden, con sus notas; las
// líneas que muestran el código no cuentan.
std::vector<Diagnostico> diagnosticosDe(std::string_view salida);

// Lo que el juez dice de un mensaje que reconoce.
struct Explicacion {
    std::string clase;  // la del patrón: "punto-y-coma"
    Diagnostico diagnostico;
    std::string texto;  // todo lo que se escribe, con su salto de línea final
};

// La tabla de errores, con sus expresiones ya preparadas. Si una está mal
// escrita, lanza CasosMalEscritos con su línea.
class TablaDeErrores {
public:
    explicit TablaDeErrores(std::vector<PatronDeError> susPatrones);

    // El primer error de la salida que reconoce la tabla; si la
    // construcción no falla, la primera advertencia que reconoce. fuentes es la
    // carpeta del proyecto, que no se repite delante de cada archivo; un
    // error dentro de una cabecera de la biblioteca se sitúa en la línea
    // del proyecto que la usa, que dicen sus notas. Con leer, que da el
    // texto de un archivo, un error que el compilador ve en lo que sigue (un
    // «;» que falta) se sitúa tras lo que lo precede, donde falta.
    std::optional<Explicacion> explicar(
        std::string_view salida, bool falla, std::string_view fuentes = "",
        const std::function<std::string(const std::string&)>& leer = {}) const;

private:
    std::vector<PatronDeError> patrones;
    std::vector<std::regex> expresiones;
};

// Donde el lanzador del compilador deja la explicación del primer comando
// que falla, en la carpeta donde se ejecuta (la de la construcción, con
// Ninja): tras la construcción, que sigue escribiendo los mensajes de los
// comandos que estaban en marcha, el juez que vigila la repite al final.
inline constexpr const char* explicacionGuardada = "explicacion-del-compilador.txt";

// La primera línea de cada explicación.
inline constexpr std::string_view arribaLosMensajes =
    "Arriba están los mensajes del compilador, en inglés.\n";

// Lo que se dice tras una construcción que falla, o que advierte de algo: la
// explicación, o, si falla y la tabla no conoce ninguno de sus errores, una
// línea que lo dice; vacío si no falla y no hay nada que explicar.
std::string explicarCompilacion(const TablaDeErrores& tabla, std::string_view salida, bool falla,
                                std::string_view fuentes = "",
                                const std::function<std::string(const std::string&)>& leer = {});

}  // namespace juez
