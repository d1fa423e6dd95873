#pragma once

// El veredicto del juez: qué tiene de distinto lo que escribió un programa
// de lo que pide un caso, y cómo se le dice a quien aprende. Todo es texto
// en UTF-8, sin llamadas al sistema, para que la página web diga lo mismo.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ejercicios/juez/casos.hpp"

namespace juez {

// Cuánto puede tardar un programa antes de que el juez lo pare.
inline constexpr int segundosDeEjecucion = 10;

// Cuánto guarda el juez de cada salida de un programa: lo que pasa de ahí
// no lo pide ningún caso, y un programa que escribe sin parar no debe
// llenar ni la memoria ni el disco.
inline constexpr std::size_t bytesQueSeGuardan = std::size_t{256} * 1024;

// Cómo terminó una ejecución, con sus salidas ya pasadas a UTF-8.
struct Resultado {
    enum class Fin {
        NORMAL,            // terminó por sí mismo, con su estado
        ANORMAL,           // lo terminó una señal, o una excepción de Windows
        ABORTADO,          // abort(): la señal SIGABRT, o en Windows el estado 3
        SIN_TERMINAR,      // no terminó a tiempo, y el juez lo paró
        DEMASIADA_SALIDA,  // pasó de bytesQueSeGuardan, y el juez lo paró
        SIN_PROGRAMA,      // no hay tal programa en la construcción
        NO_ARRANCA,        // está en la construcción, pero no se puede ejecutar
    };
    Fin fin = Fin::NORMAL;
    std::string salida;
    std::string errores;
    int estado = 0;
    // Con ANORMAL, ABORTADO o NO_ARRANCA, por qué: "la señal 8 (SIGFPE), una
    // operación aritmética imposible".
    std::string porQue;
    // Con DEMASIADA_SALIDA, cuál de las dos salidas se cortó.
    bool salidaCortada = false;
    bool erroresCortados = false;
};

// Cómo terminó un programa de Windows, por su código de salida: las
// excepciones de Windows (0xC0000005 y las demás) son lo que en Linux las
// señales, y el estado 3 es el de abort().
void anotarCodigoDeWindows(Resultado& resultado, std::uint32_t codigo);

// Lo que escribe un programa de Windows, sin el retorno de carro que su
// biblioteca de C pone antes de cada salto de línea: los casos piden el
// salto solo. Un retorno de carro suelto se queda.
std::string sinRetornosDeWindows(std::string_view texto);

// Un ejercicio de la lista: su carpeta dentro de ejercicios/, "03-resto",
// el título de su enunciado y sus casos.
struct Ejercicio {
    std::string carpeta;
    std::string titulo;
    std::vector<Caso> casos;
};

// El título de un ejercicio, de la primera línea de su enunciado: de
// "# Ejercicio 03: el operador resto", "el operador resto".
std::string tituloDe(std::string_view enunciado);

// Un ejercicio, de su carpeta y de los textos de su enunciado y de su
// casos.toml. Si este está mal escrito, lanza CasosMalEscritos con la ruta
// del archivo delante de la línea.
Ejercicio leerEjercicio(const std::string& carpeta, std::string_view enunciado,
                        std::string_view casos);

// Un párrafo partido en líneas de 78 caracteres a lo sumo, por sus
// espacios, y acabado en salto de línea, como los del veredicto.
std::string parrafo(std::string_view texto);

// En qué se aparta el resultado de lo que pide el caso; vacío si pasa.
// fuentes es la carpeta del proyecto, que no se repite delante del archivo
// donde el sanitizador sitúa lo que el programa hace mal.
std::string diferencias(const Caso& caso, const Resultado& resultado,
                        std::string_view fuentes = "");

// El primer caso de un ejercicio que no pasa, y en qué se aparta.
struct Fallo {
    const Caso* caso;
    std::string enQue;
};

// Ejecuta los casos en orden, con ejecutar, hasta el primero que no pasa;
// nada si pasan todos. fuentes, como en diferencias.
std::optional<Fallo> primerFallo(const Ejercicio& ejercicio,
                                 const std::function<Resultado(const Caso&)>& ejecutar,
                                 std::string_view fuentes = "");

// Lo que se dice de un ejercicio que no está hecho: su primer caso que no
// pasa, en qué se aparta, qué falta, y dónde están su enunciado y sus pistas.
std::string noHecho(const Ejercicio& ejercicio, const Fallo& fallo);

// Lo que se dice cuando se pide un ejercicio que no existe.
std::string sinEjercicio(std::string_view cual);

// La primera línea del veredicto: cuántos hay hechos.
std::string progreso(std::size_t hechos, std::size_t total);

// Lo que se dice de un ejercicio cuando pasan todos sus casos; siguiente es
// el que viene detrás, o nullptr si era el último.
std::string hecho(const Ejercicio& ejercicio, const Ejercicio* siguiente);

// La línea de un ejercicio que se ha hecho desde el último veredicto.
std::string acabaDeHacerse(const Ejercicio& ejercicio);

// Lo que se dice cuando están hechos todos.
std::string todosHechos();

}  // namespace juez
