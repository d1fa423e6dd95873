#include "consola/lectura.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <locale>
#include <string>
#include <string_view>

namespace consola {

namespace {

// Appends the next character to texto if it is one of cuales.
bool tomarUno(std::istream& entrada, std::string_view cuales, std::string& texto) {
    const int c = entrada.peek();
    if (c == std::istream::traits_type::eof() ||
        cuales.find(static_cast<char>(c)) == std::string_view::npos) {
        return false;
    }
    texto += static_cast<char>(entrada.get());
    return true;
}

// Appends the digits that follow; whether there was any.
bool tomarCifras(std::istream& entrada, std::string& texto) {
    bool alguna = false;
    while (tomarUno(entrada, "0123456789", texto)) {
        alguna = true;
    }
    return alguna;
}

// The characters of the next number, as typed; false if they are no
// number. The grammar is leerNumero()'s.
bool tomarNumero(std::istream& entrada, std::string& texto) {
    const std::istream::sentry listo{entrada};  // skips the spaces
    if (!listo) {
        return false;
    }
    tomarUno(entrada, "+-", texto);
    bool cifras = tomarCifras(entrada, texto);
    if (tomarUno(entrada, ".", texto)) {
        cifras = tomarCifras(entrada, texto) || cifras;
    }
    if (!cifras) {
        return false;
    }
    if (tomarUno(entrada, "eE", texto)) {
        tomarUno(entrada, "+-", texto);
        return tomarCifras(entrada, texto);
    }
    return true;
}

}  // namespace

bool leerNumero(std::istream& entrada, double& numero) {
    std::string texto;
    if (!tomarNumero(entrada, texto)) {
        entrada.setstate(std::ios_base::failbit);
        return false;
    }
    // Plain decimal, which every C library's strtod() converts alike, to the
    // nearest double, in the "C" locale these programs keep.
    errno = 0;
    numero = std::strtod(texto.c_str(), nullptr);
    if (errno == ERANGE && std::isinf(numero)) {
        throw NumeroDemasiadoGrande{};
    }
    return true;
}

NumeroDemasiadoGrande::NumeroDemasiadoGrande()
    : std::runtime_error{"Error: el número es demasiado grande."} {}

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

}  // namespace consola
