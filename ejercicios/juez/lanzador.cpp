// El lanzador del compilador en la construcción de quien aprende: ejecuta
// el comando del compilador o del enlazador tal cual, sin intérprete de
// comandos, deja pasar todo lo que escribe, y al final, si falla, añade la
// explicación del juez de su primer error. CMake lo pone delante de cada
// comando (CMAKE_CXX_COMPILER_LAUNCHER):
//
//   lanzador-del-juez <errores.toml> <carpeta del proyecto> <comando...>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ejercicios/juez/casos.hpp"
#include "ejercicios/juez/compilador.hpp"
#include "ejercicios/juez/sistema.hpp"

#ifdef _WIN32
#include <windows.h>

#include "consola/texto.hpp"
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// Lo que guarda de los mensajes: el primer error está al principio.
constexpr std::size_t bytesQueSeMiran = std::size_t{1024} * 1024;

// Los bytes del compilador, tal cual: en Windows, sin el modo de texto de
// stderr, que añadiría retornos de carro.
void dejarPasar(std::string_view bytes) {
#ifdef _WIN32
    HANDLE errores = GetStdHandle(STD_ERROR_HANDLE);
    while (!bytes.empty()) {
        DWORD escritos = 0;
        if (WriteFile(errores, bytes.data(), static_cast<DWORD>(bytes.size()), &escritos,
                      nullptr) == 0 ||
            escritos == 0) {
            return;
        }
        bytes.remove_prefix(escritos);
    }
#else
    while (!bytes.empty()) {
        const ssize_t escritos = write(STDERR_FILENO, bytes.data(), bytes.size());
        if (escritos < 0 && errno == EINTR) {
            continue;
        }
        if (escritos <= 0) {
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(escritos));
    }
#endif
}

// Lo que escribe el propio lanzador, en UTF-8: en Windows, en la
// codificación de la consola, como el juez.
void decir(const std::string& texto) {
#ifdef _WIN32
    std::fputs(consola::aLaConsola(texto).c_str(), stderr);
#else
    std::fputs(texto.c_str(), stderr);
#endif
}

std::string explicacion(const std::string& tabla, std::string_view fuentes,
                        std::string_view mensajes, bool falla) {
    std::string porQue;
    const auto texto = juez::leerEntero(juez::rutaDe(tabla), porQue);
    if (!texto) {
        return "\nEl juez no puede leer su tabla de errores, " + tabla + ": " + porQue + ".\n";
    }
    try {
        const juez::TablaDeErrores errores{juez::leerPatrones(*texto)};
        const auto leer = [](const std::string& ruta) {
            return juez::leerArchivo(juez::rutaDe(ruta));
        };
        return juez::explicarCompilacion(errores, mensajes, falla, fuentes, leer);
    } catch (const juez::CasosMalEscritos& error) {
        return "\nLa tabla de errores del juez, " + tabla + ", está mal escrita: " + error.what() +
               ".\n";
    }
}

// Los argumentos, en UTF-8: el lanzador, la tabla, la carpeta y el comando.
int lanzar(const std::vector<std::string>& argumentos) {
    if (argumentos.size() < 4) {
        decir("Uso: lanzador-del-juez <errores.toml> <carpeta del proyecto> <comando...>\n");
        return 2;
    }
    const std::vector<std::string> orden(argumentos.begin() + 3, argumentos.end());
    std::string mensajes;
    const juez::FinDelComando fin =
        juez::ejecutarComando(orden, [&mensajes](std::string_view trozo) {
            dejarPasar(trozo);
            if (mensajes.size() < bytesQueSeMiran) {
                mensajes += trozo;
            }
        });
    if (!fin.arranco) {
        decir("lanzador-del-juez: " + orden.front() + ": " + fin.porQue + "\n");
        return 127;
    }
    const bool falla = fin.estado != 0;
    if (falla || mensajes.find("warning:") != std::string::npos) {
        const std::string texto = explicacion(argumentos[1], argumentos[2], mensajes, falla);
        decir(texto);
        // La de la primera que falla: el juez borra la que haya antes de
        // construir.
        std::error_code error;
        if (falla && !std::filesystem::exists(juez::explicacionGuardada, error) && !error) {
            static_cast<void>(juez::guardarEntero(juez::explicacionGuardada, texto));
        }
    }
    return fin.estado;
}

}  // namespace

#ifdef _WIN32
// Con wmain, los argumentos llegan enteros, en UTF-16, sea cual sea la
// página de códigos ANSI: una carpeta «José Núñez» no cabe en todas.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> argumentos;
    for (int i = 0; i < argc; ++i) {
        argumentos.push_back(juez::enUtf8(std::filesystem::path{argv[i]}));
    }
    return lanzar(argumentos);
}
#else
int main(int argc, char** argv) { return lanzar({argv, argv + argc}); }
#endif
