#pragma once

// Lo que el juez le pide al sistema, y que en Windows se pide de otro modo
// que en Linux o macOS: ejecutar un programa y recoger sus salidas, saber
// dónde está el propio juez, y borrar la pantalla; y leer un archivo entero,
// que también se hace aquí. Todo lo demás del juez es C++ estándar.

#include <chrono>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

#include "ejercicios/juez/veredicto.hpp"

namespace juez {

// Ejecuta el programa con su entrada estándar leída de un archivo (sin
// terminal, como desde un guion), que se crea en la carpeta temporal y se
// borra al acabar, y recoge sus salidas por tuberías, hasta
// bytesQueSeGuardan cada una. El programa no tiene terminal ni consola de
// quien aprende, y con él terminan todos los procesos que cree: al
// terminar él, al pasar el límite de tiempo o el de sus salidas, y al
// terminar el juez. Las salidas vuelven tal cual las escribió, en la
// codificación de la consola (en Windows, sin el retorno de carro antes de
// cada salto de línea).
Resultado ejecutar(const std::filesystem::path& programa, std::string_view entrada,
                   const std::filesystem::path& temporal,
                   std::chrono::milliseconds limite = std::chrono::seconds{segundosDeEjecucion});

// Lo que guarda un archivo, entero; nada si no se puede leer.
std::string leerArchivo(const std::filesystem::path& ruta);

// La carpeta donde está el programa del propio juez.
std::filesystem::path carpetaDelJuez(const char* comoSeLlamo);

// Borra la pantalla de la consola, para que lo último que se escribe sea
// lo que se ve.
void borrarPantalla(std::ostream& salida);

// Ejecuta una línea de comandos en el intérprete del sistema, como la de
// la construcción, con sus salidas a la consola; devuelve si acabó bien.
bool ejecutarComando(const std::string& comando);

}  // namespace juez
