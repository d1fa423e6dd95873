#include "consola/lectura.hpp"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <istream>
#include <locale>
#include <string>
#include <string_view>

namespace consola {

namespace {

constexpr std::string_view cifras = "0123456789";
constexpr std::size_t todos = std::string_view::npos;

// Appends to texto the characters that follow while they are among cuales,
// up to cuantos of them; how many it took.
std::size_t tomar(std::istream& entrada, std::string_view cuales, std::string& texto,
                  std::size_t cuantos = 1) {
    std::size_t tomados = 0;
    for (int c = entrada.peek(); tomados < cuantos && c != std::istream::traits_type::eof() &&
                                 cuales.find(static_cast<char>(c)) != std::string_view::npos;
         c = entrada.peek(), ++tomados) {
        texto += static_cast<char>(entrada.get());
    }
    return tomados;
}

// The characters of the next number, as typed; false if they are no
// number. The grammar is leerNumero()'s.
bool tomarNumero(std::istream& entrada, std::string& texto) {
    const std::istream::sentry listo{entrada};  // skips the spaces
    if (!listo) {
        return false;
    }
    tomar(entrada, "+-", texto);
    std::size_t tomadas = tomar(entrada, cifras, texto, todos);
    if (tomar(entrada, ".", texto) == 1) {
        tomadas += tomar(entrada, cifras, texto, todos);
    }
    if (tomadas == 0) {
        return false;
    }
    if (tomar(entrada, "eE", texto) == 1) {
        tomar(entrada, "+-", texto);
        return tomar(entrada, cifras, texto, todos) > 0;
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
