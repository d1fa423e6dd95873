#pragma once

// Los casos de un ejercicio, tal como los escribe su archivo casos.toml: un
// subconjunto estricto de TOML, que cualquier lector de TOML lee igual. Hay
// comentarios (#), una clave por línea, sin comillas o entre ellas
// ("nombre" es nombre), con un texto o un entero en decimal, y una tabla
// [[caso]] por caso. Un texto va entre comillas, "...", con los escapes de
// TOML, o entre comillas simples, '...', tal cual, sin escapes; los de varias
// líneas, entre tres, """...""" o '''...'''. El archivo está en UTF-8, con o sin
// la marca de orden de bytes, y sus líneas acaban en LF o en CRLF, que se lee
// como LF, también dentro de un texto. Los textos se guardan en UTF-8, como se
// leen; el juez los compara con lo que escribe el programa, pasado también a
// UTF-8.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace juez {

// Una ejecución que pide el ejercicio, o una comprobación suya.
struct Caso {
    std::string nombre;
    std::string programa;      // el programa que se ejecuta
    std::string comprobacion;  // o, en su lugar, la comprobación propia del ejercicio
    std::string entrada;
    std::string salida;            // la salida estándar pedida, con el inicio del archivo delante
    bool soloElPrincipio = false;  // si la salida pedida es solo cómo empieza
    std::string errores;           // la salida de errores pedida
    int estado = 0;                // el estado de salida pedido, de 0 a 255
    std::string falta;             // qué falta, para quien aprende, si el caso no pasa
};

// Un archivo de casos mal escrito: what() dice en qué línea y por qué.
class CasosMalEscritos : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Los casos del texto de un archivo casos.toml, en su orden.
std::vector<Caso> leerCasos(std::string_view texto);

// Un patrón de la tabla de errores del compilador, ejercicios/juez/errores.toml,
// que se lee con las mismas reglas que los casos, con [[error]] por cabecera:
// la clase del error, una expresión regular (ECMAScript) que busca en el
// mensaje del compilador, y lo que se le dice a quien aprende, donde $1, $2...
// son lo que captura la expresión.
struct PatronDeError {
    std::string clase;
    std::string mensaje;
    std::string explicacion;
    std::string mirar;  // dónde mirar, si hace falta decirlo
    // lugar = "antes": el compilador señala lo que sigue al error, y el
    // error está justo antes, tras el código que lo precede.
    bool antes = false;
    int linea = 0;  // su línea en el archivo, por si la expresión está mal escrita
};

// Los patrones del texto de la tabla de errores, en su orden.
std::vector<PatronDeError> leerPatrones(std::string_view archivo);

}  // namespace juez
