#include "excepciones/programa.hpp"

#include <cctype>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string_view>

#include "consola/lectura.hpp"
#include "excepciones/division.hpp"

namespace excepciones {

namespace {

// La petición de cada par de números.
constexpr std::string_view peticion = "\nEntre dos números separados\npor un espacio en blanco: ";

// La lección: dividir() lanza DivisionPorCero en lugar de dividir por cero, y
// el catch de esta función la captura y escribe su mensaje en errores. Del
// cociente no se escribe entonces nada. La captura es por referencia: así no
// se copia la excepción, y una excepción de una clase derivada llegaría
// entera, con su propio what(), en lugar de recortada a la clase del catch.
void escribirCociente(double x, double y, std::ostream& salida, std::ostream& errores) {
    try {
        const double cociente = dividir(x, y);
        salida << "x/y = " << cociente;
    } catch (const DivisionPorCero& error) {
        errores << error.what();
    }
}

// Con n o N, la conversación termina; con cualquier otra respuesta, sigue. Al
// fin de la entrada no hay respuesta, así que la conversación sigue, y la
// lectura siguiente vuelve a encontrar el fin de la entrada.
bool quiereSeguir(std::istream& entrada, std::ostream& salida) {
    salida << "\n\n¿Una vez más? (s/n)> ";
    const char respuesta = consola::leerRespuesta(entrada, 's');
    return std::toupper(static_cast<unsigned char>(respuesta)) != 'N';
}

// Un ancho de campo se aplica solo a la inserción siguiente. Si la primera
// división sale bien, esa inserción es su etiqueta, rellenada hasta 8
// caracteres con dos espacios; si falla, la pregunta gasta el ancho sin que se note, y ninguna
// etiqueta se rellena nunca.
void rellenarLaPrimeraEtiqueta(std::ostream& salida) { salida << std::setw(8); }

void conversar(std::istream& entrada, std::ostream& salida, std::ostream& errores) {
    salida << "Programa auxiliar 3: manejo de excepciones.\n" << peticion;
    salida << std::fixed << std::setprecision(2);
    rellenarLaPrimeraEtiqueta(salida);
    double x = 0.0;
    double y = 0.0;
    while (consola::leerNumero(entrada, x) && consola::leerNumero(entrada, y)) {
        escribirCociente(x, y, salida, errores);
        if (!quiereSeguir(entrada, salida)) {
            return;
        }
        salida << peticion;
    }
}

}  // namespace

consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores) {
    try {
        conversar(entrada, salida, errores);
        return {};
    } catch (const consola::NumeroDemasiadoGrande& error) {
        errores << error.what() << '\n';
        return {.estado = 1};
    }
}

}  // namespace excepciones
