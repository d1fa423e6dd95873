// El lanzador del compilador en la construcción de quien aprende: ejecuta
// la orden del compilador o del enlazador tal cual, sin intérprete de
// comandos, deja pasar todo lo que escribe, y al final, si falla, añade la
// explicación del juez de su primer error. CMake lo pone delante de cada
// orden (CMAKE_CXX_COMPILER_LAUNCHER):
//
//   lanzador-del-juez <errores.toml> <carpeta del proyecto> <comando...>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "ejercicios/juez/casos.hpp"
#include "ejercicios/juez/compilador.hpp"

extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX la declara así

namespace {

// Lo que guarda de los mensajes: el primer error está al principio.
constexpr std::size_t bytesQueSeMiran = std::size_t{1024} * 1024;

void escribir(std::string_view texto) {
    while (!texto.empty()) {
        const ssize_t escritos = write(STDERR_FILENO, texto.data(), texto.size());
        if (escritos < 0 && errno == EINTR) {
            continue;
        }
        if (escritos <= 0) {
            return;
        }
        texto.remove_prefix(static_cast<std::size_t>(escritos));
    }
}

std::string explicacion(const char* tabla, std::string_view fuentes, std::string_view mensajes,
                        bool falla) {
    std::ifstream archivo{tabla, std::ios::binary};
    std::ostringstream texto;
    texto << archivo.rdbuf();
    if (!archivo) {
        return std::string{"\nEl juez no puede leer su tabla de errores, "} + tabla + ".\n";
    }
    try {
        const juez::TablaDeErrores errores{juez::leerPatrones(texto.str())};
        const auto leer = [](const std::string& ruta) {
            std::ifstream fuente{ruta, std::ios::binary};
            std::ostringstream leido;
            leido << fuente.rdbuf();
            return leido.str();
        };
        return juez::explicarCompilacion(errores, mensajes, falla, fuentes, leer);
    } catch (const juez::CasosMalEscritos& error) {
        return std::string{"\nLa tabla de errores del juez, "} + tabla +
               ", está mal escrita: " + error.what() + ".\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "Uso: lanzador-del-juez <errores.toml> <carpeta del proyecto> <comando...>\n";
        return 2;
    }
    int tubo[2];  // NOLINT(cppcoreguidelines-init-variables): pipe() lo llena
    if (pipe(tubo) != 0) {
        std::cerr << "lanzador-del-juez: " << std::strerror(errno) << "\n";
        return 2;
    }
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, tubo[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&acciones, tubo[0]);
    posix_spawn_file_actions_addclose(&acciones, tubo[1]);
    pid_t hijo = 0;
    char** orden = argv + 3;  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    const int fallo = posix_spawnp(&hijo, orden[0], &acciones, nullptr, orden, environ);
    posix_spawn_file_actions_destroy(&acciones);
    close(tubo[1]);
    if (fallo != 0) {
        close(tubo[0]);
        std::cerr << "lanzador-del-juez: " << orden[0] << ": " << std::strerror(fallo) << "\n";
        return 127;
    }
    std::string mensajes;
    char trozo[4096];  // NOLINT(cppcoreguidelines-init-variables): read() lo llena
    for (;;) {
        const ssize_t leidos = read(tubo[0], trozo, sizeof trozo);
        if (leidos < 0 && errno == EINTR) {
            continue;
        }
        if (leidos <= 0) {
            break;
        }
        const std::string_view leido{trozo, static_cast<std::size_t>(leidos)};
        escribir(leido);
        if (mensajes.size() < bytesQueSeMiran) {
            mensajes += leido;
        }
    }
    close(tubo[0]);
    int estado = 0;
    while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {}
    const int fin = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    const bool falla = fin != 0;
    if (falla || mensajes.find("warning:") != std::string::npos) {
        escribir(explicacion(argv[1], argv[2], mensajes, falla));
    }
    return fin;
}
