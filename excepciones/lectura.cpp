#include "excepciones/lectura.hpp"

#include <cmath>
#include <istream>
#include <limits>
#include <locale>
#include <ostream>

#include "consola/fallos.hpp"
#include "consola/texto.hpp"

namespace excepciones {

using consola::operator""_consola;

namespace {

// A number out of range fails to be read like a word that is not a number,
// but the stream leaves the largest double in its place, and 0 for the word.
bool leerNumero(std::istream& entrada, double& numero) {
    numero = 0.0;  // a stream that reads nothing leaves it as it was
    if (entrada >> numero) {
        return true;
    }
    if (std::abs(numero) == std::numeric_limits<double>::max()) {
        throw consola::Fallo{"Error: el número es demasiado grande."_consola};
    }
    return false;
}

}  // namespace

bool leerPar(std::istream& entrada, std::ostream& salida, double& x, double& y) {
    return consola::hayQuienLea(salida) && leerNumero(entrada, x) && leerNumero(entrada, y);
}

char leerRespuesta(std::istream& entrada, char sinRespuesta) {
    char respuesta = sinRespuesta;
    entrada >> respuesta;
    const auto& tipos = std::use_facet<std::ctype<char>>(entrada.getloc());
    for (int c = entrada.peek(); c != std::istream::traits_type::eof() &&
                                 !tipos.is(std::ctype_base::space, static_cast<char>(c));
         c = entrada.peek()) {
        entrada.get();
    }
    return respuesta;
}

}  // namespace excepciones
