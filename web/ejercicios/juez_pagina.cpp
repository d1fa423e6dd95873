// El juez de la página: el núcleo del juez nativo (ejercicios/juez), el
// mismo código, compilado a WebAssembly por el compilador de la página, para
// que el veredicto tenga las mismas palabras. La página ejecuta los
// programas; este programa lee los casos y dice el veredicto.
//
// Lo que recibe por la entrada estándar son campos, cada uno su largo en
// bytes, dos puntos y los bytes: "5:hola!" es "hola!".
//
//   juez_pagina casos: cuántos ejercicios, y de cada uno su carpeta, su
//     enunciado y su casos.toml. Escribe, en JSON, cuántos segundos tiene
//     cada ejecución, y el título y los casos de cada uno: lo que la página
//     necesita para ejecutarlos.
//   juez_pagina hecho: un ejercicio, como arriba, con sus resultados, como
//     abajo. Termina con 0 si está hecho: así la página sabe cuándo dejar de
//     contar los hechos en orden.
//   juez_pagina veredicto: el número del ejercicio abierto, cuántos
//     ejercicios, y de cada uno lo mismo, más cuántos resultados y cada uno
//     (fin, estado, porQue, salida, errores), en el orden de sus casos.
//     Escribe el veredicto, y termina con 0 si el abierto está hecho.
//   juez_pagina compilacion: si la construcción falla (1) o no (0), la
//     tabla de errores (errores.toml), los mensajes del compilador o del
//     enlazador, cuántos archivos y de cada uno su ruta y su texto. Escribe
//     lo que el juez nativo explica tras esos mensajes.
//
// De un casos.toml mal escrito se informa por la salida de errores, con el
// estado 2.

#include <cstddef>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ejercicios/juez/casos.hpp"
#include "ejercicios/juez/compilador.hpp"
#include "ejercicios/juez/informe.hpp"
#include "ejercicios/juez/veredicto.hpp"

namespace {

class Campos {
public:
    explicit Campos(std::string todo) : texto{std::move(todo)} {}

    std::string siguiente() {
        const std::size_t dosPuntos = texto.find(':', donde);
        const std::size_t largo = std::stoul(texto.substr(donde, dosPuntos - donde));
        std::string campo = texto.substr(dosPuntos + 1, largo);
        donde = dosPuntos + 1 + largo;
        return campo;
    }

    std::size_t numero() { return std::stoul(siguiente()); }

private:
    std::string texto;
    std::size_t donde = 0;
};

std::vector<juez::Ejercicio> leerEjercicios(Campos& campos, std::size_t cuantos) {
    std::vector<juez::Ejercicio> ejercicios;
    for (std::size_t i = 0; i < cuantos; ++i) {
        const std::string carpeta = campos.siguiente();
        const std::string enunciado = campos.siguiente();
        ejercicios.push_back(juez::leerEjercicio(carpeta, enunciado, campos.siguiente()));
    }
    return ejercicios;
}

int casos(Campos& campos) {
    std::string json =
        "{\"segundos\":" + std::to_string(juez::segundosDeEjecucion) + ",\"ejercicios\":[";
    const std::size_t inicio = json.size();
    for (const juez::Ejercicio& ejercicio : leerEjercicios(campos, campos.numero())) {
        json += (json.size() > inicio ? ",{" : "{");
        json += "\"carpeta\":" + juez::enJson(ejercicio.carpeta) +
                ",\"titulo\":" + juez::enJson(ejercicio.titulo) + ",\"casos\":[";
        for (std::size_t k = 0; k < ejercicio.casos.size(); ++k) {
            const juez::Caso& caso = ejercicio.casos[k];
            json += (k > 0 ? ",{" : "{");
            json += "\"nombre\":" + juez::enJson(caso.nombre) +
                    ",\"programa\":" + juez::enJson(caso.programa) +
                    ",\"comprobacion\":" + juez::enJson(caso.comprobacion) +
                    ",\"entrada\":" + juez::enJson(caso.entrada) + "}";
        }
        json += "]}";
    }
    std::cout << json << "]}\n";
    return 0;
}

juez::Resultado leerResultado(Campos& campos) {
    juez::Resultado resultado;
    const std::string fin = campos.siguiente();
    resultado.fin = fin == "ANORMAL"        ? juez::Resultado::Fin::ANORMAL
                    : fin == "ABORTADO"     ? juez::Resultado::Fin::ABORTADO
                    : fin == "SIN_TERMINAR" ? juez::Resultado::Fin::SIN_TERMINAR
                    : fin == "SIN_PROGRAMA" ? juez::Resultado::Fin::SIN_PROGRAMA
                                            : juez::Resultado::Fin::NORMAL;
    resultado.estado = std::stoi(campos.siguiente());
    resultado.porQue = campos.siguiente();
    resultado.salida = campos.siguiente();
    resultado.errores = campos.siguiente();
    return resultado;
}

// El primer caso que no pasa, de los resultados que dio la página, en el
// orden de los casos.
std::optional<juez::Fallo> primerFallo(const juez::Ejercicio& ejercicio,
                                       const std::vector<juez::Resultado>& resultados) {
    juez::Resultado ninguno;  // de un caso que la página no ejecutó
    ninguno.fin = juez::Resultado::Fin::SIN_PROGRAMA;
    return juez::primerFallo(ejercicio, [&](const juez::Caso& caso) {
        const auto k = static_cast<std::size_t>(&caso - ejercicio.casos.data());
        return k < resultados.size() ? resultados[k] : ninguno;
    });
}

int hecho(Campos& campos) {
    const std::vector<juez::Ejercicio> ejercicios = leerEjercicios(campos, 1);
    std::vector<juez::Resultado> resultados(campos.numero());
    for (juez::Resultado& resultado : resultados) {
        resultado = leerResultado(campos);
    }
    return primerFallo(ejercicios.front(), resultados) ? 1 : 0;
}

// Como el juez nativo: cuántos hay hechos, en orden, y del abierto, lo que
// el juez dice de un ejercicio solo (juez NN).
int veredicto(Campos& campos) {
    const std::string abierto = campos.siguiente();
    const std::size_t cuantos = campos.numero();
    std::vector<juez::Ejercicio> ejercicios;
    ejercicios.reserve(cuantos);
    std::vector<std::optional<juez::Fallo>> fallos;  // cada uno apunta a un caso de su ejercicio
    for (std::size_t i = 0; i < cuantos; ++i) {
        const std::string carpeta = campos.siguiente();
        const std::string enunciado = campos.siguiente();
        ejercicios.push_back(juez::leerEjercicio(carpeta, enunciado, campos.siguiente()));
        std::vector<juez::Resultado> resultados(campos.numero());
        for (juez::Resultado& resultado : resultados) {
            resultado = leerResultado(campos);
        }
        fallos.push_back(primerFallo(ejercicios.back(), resultados));
    }
    std::size_t hechos = 0;
    while (hechos < cuantos && !fallos[hechos]) {
        ++hechos;
    }
    std::string texto = juez::progreso(hechos, cuantos) + "\n";
    for (std::size_t i = 0; i < cuantos; ++i) {
        if (!ejercicios[i].carpeta.starts_with(abierto + "-")) {
            continue;
        }
        const juez::Ejercicio* siguiente = i + 1 < cuantos ? &ejercicios[i + 1] : nullptr;
        if (fallos[i]) {
            texto += juez::noHecho(ejercicios[i], *fallos[i]);
        } else {
            texto +=
                hechos == cuantos ? juez::todosHechos() : juez::hecho(ejercicios[i], siguiente);
        }
        std::cout << texto;
        return fallos[i] ? 1 : 0;
    }
    std::cout << texto << juez::sinEjercicio(abierto);
    return 1;
}

// Las rutas de la página ya son las del proyecto: no hay carpeta que quitar.
int compilacion(Campos& campos) {
    const bool falla = campos.siguiente() == "1";
    const juez::TablaDeErrores tabla{juez::leerPatrones(campos.siguiente())};
    const std::string mensajes = campos.siguiente();
    std::map<std::string, std::string> archivos;
    for (std::size_t cuantos = campos.numero(); cuantos > 0; --cuantos) {
        std::string ruta = campos.siguiente();
        archivos[std::move(ruta)] = campos.siguiente();
    }
    const auto leer = [&](const std::string& ruta) {
        const auto archivo = archivos.find(ruta);
        return archivo == archivos.end() ? std::string{} : archivo->second;
    };
    std::cout << juez::explicarCompilacion(tabla, mensajes, falla, "", leer);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> argumentos(argv, argv + argc);
    Campos campos{
        std::string{std::istreambuf_iterator<char>{std::cin}, std::istreambuf_iterator<char>{}}};
    try {
        if (argumentos.size() == 2 && argumentos[1] == "casos") {
            return casos(campos);
        }
        if (argumentos.size() == 2 && argumentos[1] == "hecho") {
            return hecho(campos);
        }
        if (argumentos.size() == 2 && argumentos[1] == "veredicto") {
            return veredicto(campos);
        }
        if (argumentos.size() == 2 && argumentos[1] == "compilacion") {
            return compilacion(campos);
        }
    } catch (const juez::CasosMalEscritos& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
    std::cerr << "Uso: juez_pagina casos|hecho|veredicto|compilacion < campos\n";
    return 2;
}
