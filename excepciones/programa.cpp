#include "excepciones/programa.hpp"

#include <cctype>
#include <iomanip>
#include <istream>
#include <ostream>
#include <string_view>

#include "consola/texto.hpp"
#include "excepciones/division.hpp"
#include "excepciones/lectura.hpp"

namespace excepciones {

using consola::operator""_consola;

namespace {

// The request for each pair of numbers.
constexpr std::string_view peticion =
    "\nEntre dos números separados\npor un espacio en blanco: "_consola;

// The lesson: dividir() throws DivisionPorCero instead of dividing by zero,
// and the handler here catches it by reference and writes its message on
// errores. Nothing of the quotient is written then.
void escribirCociente(double x, double y, std::ostream& salida, std::ostream& errores) {
    try {
        const double cociente = dividir(x, y);
        salida << "x/y = "_consola << cociente;
    } catch (const DivisionPorCero& error) {
        errores << error.what();
    }
}

// n or N ends the conversation; any other answer goes on. At the end of the
// input there is no answer, and going on then meets the end of the input.
bool quiereSeguir(std::istream& entrada, std::ostream& salida) {
    salida << "\n\n¿Una vez más? (s/n)> "_consola;
    const char respuesta = leerRespuesta(entrada, 's');
    return std::toupper(static_cast<unsigned char>(respuesta)) != 'N';
}

// A field width applies to the next insertion only. When the first division
// succeeds, that is its label, padded to 8 with two spaces; when it fails,
// the question spends the width unseen, and no label is ever padded.
void rellenarLaPrimeraEtiqueta(std::ostream& salida) { salida << std::setw(8); }

void conversar(std::istream& entrada, std::ostream& salida, std::ostream& errores) {
    salida << "Programa auxiliar 3: manejo de excepciones.\n"_consola << peticion;
    salida << std::fixed << std::setprecision(2);
    rellenarLaPrimeraEtiqueta(salida);
    double x = 0.0;
    double y = 0.0;
    while (leerNumero(entrada, x) && leerNumero(entrada, y)) {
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
    } catch (const NumeroDemasiadoGrande& error) {
        errores << error.what() << '\n';
        return {.estado = 1};
    }
}

}  // namespace excepciones
