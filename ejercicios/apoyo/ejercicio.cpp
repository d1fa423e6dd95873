/*
 * Runs a program with a case's input and turns what differs from the case into a single test
 * failure in Spanish. The overload that takes a Programa only finds its command line and passes it
 * on; the other one checks that the program can be run, runs it, and compares both streams and the
 * exit status. The two text builders put the fixed openings before a case's own text.
 */
#include "ejercicios/apoyo/ejercicio.hpp"

#include <algorithm>

#include <unistd.h>

#include "apoyo/texto_esperado.hpp"

namespace ejercicios {

std::string trasElBanner(std::string_view resto) {
    return std::string{bannerCalculadora} + std::string{resto};
}

std::string trasLaPeticion(std::string_view resto) {
    return std::string{tituloDivision} + std::string{peticion} + std::string{resto};
}

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre << " (entrada \"" << pruebas::legible(caso.entrada) << "\")";
}

namespace {

// Where two texts part, as a person finds it: the line and the column.
std::string dondeDifieren(std::string_view obtenido, std::string_view esperado) {
    // With both ends given, the search stops at the shorter text, so when one is the beginning of
    // the other they part where the shorter one ends.
    const auto parten =
        std::mismatch(obtenido.begin(), obtenido.end(), esperado.begin(), esperado.end()).first;
    const auto donde = static_cast<std::size_t>(parten - obtenido.begin());
    const std::string_view antes = obtenido.substr(0, donde);
    const auto linea = std::count(antes.begin(), antes.end(), '\n') + 1;
    // With no line break before, rfind() gives npos and adding 1 wraps to 0, so the first line
    // needs no special case. Columns count bytes.
    const std::size_t columna = donde - (antes.rfind('\n') + 1) + 1;
    return "difieren en la línea " + std::to_string(linea) + ", columna " + std::to_string(columna);
}

// One of the program's streams, compared; empty when it is as asked.
std::string comparar(std::string_view cual, std::string_view obtenido, std::string_view utf8,
                     Salida cuanta = Salida::ENTERA) {
    const std::string esperado = pruebas::enConsola(utf8);
    if (cuanta == Salida::PRINCIPIO && obtenido.starts_with(esperado)) {
        return "";
    }
    // The beginning has already failed to match; this only shortens what the message shows, up to
    // the end of the line where the expected text would finish.
    if (cuanta == Salida::PRINCIPIO) {
        obtenido =
            obtenido.substr(0, std::max(esperado.size(), obtenido.find('\n', esperado.size())));
    }
    if (obtenido == esperado) {
        return "";
    }
    return "En " + std::string{cual} + ", " + dondeDifieren(obtenido, esperado) +
           ".\n--- el programa escribió:\n" + pruebas::legible(obtenido) +
           "\n--- y el ejercicio pide:\n" + pruebas::legible(esperado) + "\n---\n";
}

}  // namespace

void comprobar(const std::vector<std::string>& orden, const Caso& caso, std::string_view queFalta,
               std::source_location donde) {
    // Without this check a program not yet built would show up as a confusing failed run.
    if (access(orden.front().c_str(), X_OK) != 0) {
        // The failure is placed at the caller's line, taken from the default argument, and not in
        // this helper.
        ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line()))
            << "No hay ningún programa en " << orden.front() << ".\n\nQué falta: " << queFalta;
        return;
    }
    const pruebas::Resultado resultado = pruebas::ejecutar(orden, caso.entrada);
    // Both streams and the status are gathered before reporting, so one failure shows everything
    // that differs.
    std::string diferencias =
        comparar(caso.cuanta == Salida::PRINCIPIO ? "el principio de la salida" : "la salida",
                 resultado.salida, caso.salida, caso.cuanta) +
        comparar("la salida de errores", resultado.errores, caso.errores);
    if (resultado.estado != caso.estado) {
        diferencias +=
            "Terminó con el estado " + std::to_string(resultado.estado) +
            (resultado.senal != 0 ? " (lo terminó la señal " + std::to_string(resultado.senal) + ")"
                                  : "") +
            ", y el ejercicio pide " + std::to_string(caso.estado) + ".\n";
    }
    if (!diferencias.empty()) {
        ADD_FAILURE_AT(donde.file_name(), static_cast<int>(donde.line()))
            << "Con la entrada \"" << pruebas::legible(caso.entrada) << "\":\n"
            << diferencias << "\nQué falta: " << queFalta;
    }
}

void comprobar(pruebas::Programa programa, const Caso& caso, std::string_view queFalta,
               std::source_location donde) {
    comprobar(pruebas::orden(programa), caso, queFalta, donde);
}

}  // namespace ejercicios
