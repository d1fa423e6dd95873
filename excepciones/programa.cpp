#include "excepciones/programa.hpp"

#include <cctype>
#include <iomanip>
#include <istream>
#include <ostream>

#include "excepciones/division.hpp"

namespace excepciones {

namespace {

// Writes x / y, or, for a zero divisor, the exception's message on errores.
void escribirCociente(double x, double y, std::ostream& salida, std::ostream& errores) {
    try {
        const double cociente = dividir(x, y);
        salida << "x/y = "_consola << cociente;
    } catch (const DivisionPorCero& error) {
        errores << error.what();
    }
}

bool quiereSeguir(std::istream& entrada, std::ostream& salida, char& respuesta) {
    salida << "\n\n¿Una vez más? (s/n)> "_consola;
    // At the end of input the answer stays as it was.
    entrada >> respuesta;
    return std::toupper(static_cast<unsigned char>(respuesta)) != 'N';
}

}  // namespace

consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores) {
    salida << "Programa auxiliar 3: manejo de excepciones.\n"_consola << peticion;
    // The width applies only to the next insertion, whatever it is: the first
    // label when the first division succeeds, the question when it fails.
    salida << std::fixed << std::setprecision(2) << std::setw(8);
    char respuesta = 's';
    double x = 0.0;
    double y = 0.0;
    while (entrada >> x >> y) {
        escribirCociente(x, y, salida, errores);
        if (!quiereSeguir(entrada, salida, respuesta)) {
            break;
        }
        salida << peticion;
    }
    if (entrada.bad()) {
        errores << consola::errorDeLectura << '\n';
        return {.estado = 1};
    }
    return {};
}

}  // namespace excepciones
