#pragma once

// Lo que el juez le pide al sistema, y que en Windows se pide de otro modo
// que en Linux o macOS: ejecutar un programa y recoger sus salidas, ejecutar
// la construcción, saber dónde está el propio juez, y borrar la pantalla; y
// leer y guardar un archivo entero, que también se hace aquí. Todo lo demás
// del juez es C++ estándar.
//
// Las rutas, como texto, van siempre en UTF-8: en Windows, el texto de un
// std::filesystem::path sin más es el de la página de códigos ANSI, que no
// tiene todos los caracteres de un nombre («José Núñez» en otro idioma).

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// Una ruta de su texto en UTF-8, y el texto en UTF-8 de una ruta.
std::filesystem::path rutaDe(std::string_view utf8);
std::string enUtf8(const std::filesystem::path& ruta);

// Una razón del sistema, para una frase: "no existe"; las más comunes, en
// español.
std::string razonDe(const std::error_code& error);

// Lo que guarda un archivo, entero; o, si no se puede leer, nada, y en
// porQue la razón, para una frase: "no existe".
std::optional<std::string> leerEntero(const std::filesystem::path& ruta, std::string& porQue);

// Guarda el texto en el archivo entero o no lo guarda: lo escribe aparte y
// lo pone en su lugar de una vez, para que nadie lea nunca la mitad. Si no
// puede, devuelve la razón, para una frase; si puede, nada.
std::optional<std::string> guardarEntero(const std::filesystem::path& ruta, std::string_view texto);

// La carpeta donde está el programa del propio juez.
std::filesystem::path carpetaDelJuez(const char* comoSeLlamo);

// Borra la pantalla de la consola, para que lo último que se escribe sea
// lo que se ve.
void borrarPantalla(std::ostream& salida);

// Cómo terminó un comando que el juez ejecutó con sus salidas a la consola.
struct FinDelComando {
    bool arranco = false;
    int estado = 0;      // si arrancó: su estado de salida (128 + la señal, si lo mató una)
    std::string porQue;  // si no arrancó: la razón, para una frase
};

// Ejecuta un programa, el primero de la orden, con los demás como sus
// argumentos, tal cual, sin pasar por ningún intérprete de comandos: una
// ruta con espacios, comillas o $ es la ruta. Sus salidas van a la consola;
// con alLeerErrores, su salida de errores va por una tubería, y cada trozo,
// tal cual llega, a alLeerErrores, hasta que el programa y los que haya
// creado la cierran.
FinDelComando ejecutarComando(const std::vector<std::string>& orden,
                              const std::function<void(std::string_view)>& alLeerErrores = {});

}  // namespace juez
