#include "excepciones/programa.hpp"

#include <cctype>
#include <iomanip>
#include <ios>
#include <istream>
#include <new>
#include <ostream>
#include <string_view>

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

// The conversation itself, until the answer n, the end of the input, or
// output that can no longer be written.
void conversar(std::istream& entrada, std::ostream& salida, std::ostream& errores) {
    salida << "Programa auxiliar 3: manejo de excepciones.\n"_consola << peticion;
    // The width applies only to the next insertion, whatever it is: the first
    // label when the first division succeeds, the question when it fails.
    salida << std::fixed << std::setprecision(2) << std::setw(8);
    char respuesta = 's';
    double x = 0.0;
    double y = 0.0;
    // Before waiting for more input, make sure someone can still read us: an
    // endless input must not be read for nobody. concluir() reports it.
    while (salida.flush() && entrada >> x >> y) {
        escribirCociente(x, y, salida, errores);
        if (!quiereSeguir(entrada, salida, respuesta)) {
            break;
        }
        salida << peticion;
    }
}

consola::Desenlace fallo(std::ostream& errores, std::string_view mensaje) {
    errores << mensaje << '\n';
    return {.estado = 1};
}

}  // namespace

consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores) {
    // A stream whose mask has badbit rethrows what its buffer or its number
    // parsing threw, so that a failing read can be told from exhausted memory.
    const std::ios::iostate mascara = entrada.exceptions();
    consola::Desenlace desenlace;
    try {
        entrada.exceptions(mascara | std::ios::badbit);
        conversar(entrada, salida, errores);
    } catch (const std::bad_alloc&) {
        desenlace = fallo(errores, consola::errorDeMemoria);
    } catch (const std::ios::failure&) {
        desenlace = fallo(errores, consola::errorDeLectura);
    }
    entrada.exceptions(mascara);
    return desenlace;
}

}  // namespace excepciones
