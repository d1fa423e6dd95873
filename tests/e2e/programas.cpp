#include "e2e/programas.hpp"

#include <cstdlib>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <unistd.h>

namespace pruebas {

namespace {

const char* variable(const char* nombre) {
    const char* valor = std::getenv(nombre);
    return valor != nullptr && *valor != '\0' ? valor : nullptr;
}

const ProgramaConstruido& construido(Programa programa) {
    for (const ProgramaConstruido& candidato : programasConstruidos) {
        if (candidato.programa == programa) {
            return candidato;
        }
    }
    throw std::invalid_argument{"a Programa that the build's list does not have"};
}

std::string enLaCarpeta(const char* carpeta, Programa programa, std::string_view extension) {
    return std::string{carpeta} + "/" + std::string{nombre(programa)} + std::string{extension};
}

// EJEMPLOS_LANZADOR is a command and its words, split at spaces, as in
// "setarch -R wine".
std::vector<std::string> conLanzador(std::vector<std::string> orden) {
    if (const char* lanzador = variable("EJEMPLOS_LANZADOR")) {
        std::vector<std::string> palabras;
        std::istringstream texto{lanzador};
        for (std::string palabra; texto >> palabra;) {
            palabras.push_back(palabra);
        }
        orden.insert(orden.begin(), palabras.begin(), palabras.end());
    }
    return orden;
}

// What a run looks like when Wine could not start the program at all: the
// message of its fallback, or, with that lost, nothing written and a failure.
// Every program of ours writes before anything can fail.
bool noArranco(const Resultado& resultado) {
    constexpr std::string_view mensajeDeWine = "ShellExecuteEx failed";
    return resultado.salida.find(mensajeDeWine) != std::string::npos ||
           resultado.errores.find(mensajeDeWine) != std::string::npos ||
           (resultado.salida.empty() && resultado.errores.empty() && resultado.estado != 0);
}

// What the programs under test are: native ones, a Windows build (.exe)
// or a WebAssembly one (.js), looked up once, since the folder does not
// change while the tests run.
enum class Plataforma { NATIVA, WINDOWS, WEB };

Plataforma plataforma() {
    static const Plataforma deLaCarpeta = [] {
        const char* carpeta = variable("EJEMPLOS_PROGRAMAS");
        const auto hay = [carpeta](std::string_view extension) {
            return access(enLaCarpeta(carpeta, programasConstruidos[0].programa, extension).c_str(),
                          F_OK) == 0;
        };
        if (carpeta == nullptr) {
            return Plataforma::NATIVA;
        }
        return hay(".exe")  ? Plataforma::WINDOWS
               : hay(".js") ? Plataforma::WEB
                            : Plataforma::NATIVA;
    }();
    return deLaCarpeta;
}

// The program's file.
std::string ruta(Programa programa) {
    const char* carpeta = variable("EJEMPLOS_PROGRAMAS");
    if (carpeta == nullptr) {
        return std::string{construido(programa).ruta};
    }
    const Plataforma es = plataforma();
    return enLaCarpeta(carpeta, programa,
                       es == Plataforma::WINDOWS ? ".exe"
                       : es == Plataforma::WEB   ? ".js"
                                                 : "");
}

}  // namespace

std::string_view nombre(Programa programa) { return construido(programa).nombre; }

std::vector<std::string> orden(Programa programa) {
    if (plataforma() != Plataforma::NATIVA) {
        return conLanzador({ruta(programa)});
    }
    return {ruta(programa)};
}

std::string programasQueFaltan() {
    const char* carpeta = variable("EJEMPLOS_PROGRAMAS");
    if (carpeta != nullptr && access(carpeta, F_OK) != 0) {
        return std::string{"EJEMPLOS_PROGRAMAS names no folder: "} + carpeta;
    }
    for (const ProgramaConstruido& fila : programasConstruidos) {
        const Programa programa = fila.programa;
        // Wine runs a .exe whether or not it is marked executable, as an
        // unpacked .zip leaves it, and node any .js.
        if (access(ruta(programa).c_str(), plataforma() != Plataforma::NATIVA ? F_OK : X_OK) != 0) {
            return "no program to test at " + ruta(programa);
        }
    }
    return "";
}

Resultado ejecutar(Programa programa, std::string_view entrada, const Opciones& opciones) {
    Resultado resultado = ejecutar(orden(programa), entrada, opciones);
    if (programasDeWindows() && noArranco(resultado)) {
        ADD_FAILURE() << "Wine failed to start " << ruta(programa) << " (status "
                      << resultado.estado
                      << "), so the program never ran; Wine said: " << resultado.salida
                      << resultado.errores;
    }
    return resultado;
}

bool programasDeWindows() { return plataforma() == Plataforma::WINDOWS; }

bool programasDeLaWeb() { return plataforma() == Plataforma::WEB; }

const char* sinTerminal() {
    switch (plataforma()) {
        case Plataforma::WINDOWS: return "a Windows console is not a pseudo-terminal";
        case Plataforma::WEB: return "a program under node has no terminal of its own";
        case Plataforma::NATIVA: return nullptr;
    }
    return nullptr;
}

std::string comoLoEscribe(std::string_view texto) {
    if (!programasDeWindows()) {
        return std::string{texto};
    }
    std::string escrito;
    for (const char c : texto) {
        if (c == '\n') {
            escrito += '\r';
        }
        escrito += c;
    }
    return escrito;
}

}  // namespace pruebas
