#pragma once

// Cómo lee el programa de la división lo que se escribe: sus números, con una
// misma gramática sea cual sea la biblioteca estándar, y sus respuestas como
// las escribe un hispanohablante. No es la lección; la conversación lo usa.

#include <iosfwd>
#include <stdexcept>

namespace excepciones {

// Se lanza ante un número demasiado grande para un double (1e400). what() es
// el mensaje para el usuario, en texto de consola.
class NumeroDemasiadoGrande : public std::runtime_error {
public:
    NumeroDemasiadoGrande();
};

// Lee un número en numero. Un número es, tras los espacios,
//
//     [+|-] cifras [. [cifras]] [(e|E) [+|-] cifras]
//     [+|-] . cifras [(e|E) [+|-] cifras]
//
// es decir, la notación decimal o exponencial de siempre: inf, nan y los
// hexadecimales no son números. Un número acaba en el primer carácter que no
// puede continuarlo, que queda sin leer ("4s" es 4, y después s); uno que se
// queda a medias ("1e", "-", ".") no es un número.
//
// Devuelve false al fin de la entrada o ante lo que no es un número, que
// terminan la conversación sin decir nada; el flujo queda entonces en fallo.
// Un número demasiado pequeño para un double se lee como el más cercano, en
// último término 0; uno demasiado grande lanza NumeroDemasiadoGrande.
bool leerNumero(std::istream& entrada, double& numero);

// La respuesta a una pregunta de sí o no: su primer carácter, saltando el
// resto de la palabra, para que "si", "sí" y "no" se lean tal como se
// escriben. Al fin de la entrada, el carácter es sinRespuesta.
char leerRespuesta(std::istream& entrada, char sinRespuesta);

}  // namespace excepciones
