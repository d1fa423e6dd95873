// El juez de los ejercicios: ejecuta los programas construidos con la
// entrada de cada caso, compara lo que escriben con lo que pide el caso y
// explica, en español y en pocas líneas, cuántos ejercicios están hechos y
// qué falta en el primero que no lo está.
//
//     juez              todos, en orden, hasta el primero que no está hecho
//     juez 03           solo el 03
//     juez --vigilar    vuelve a construir y a juzgar cada vez que guardas
//     juez --informe    todos, sin exigir el orden, en JSON (informe.hpp)
//
// Las rutas de las fuentes, de la construcción y de cmake las pone la
// construcción, en UTF-8 (JUEZ_FUENTES, JUEZ_CONSTRUCCION, JUEZ_CMAKE); las
// de los programas están en la tabla que escribe junto al juez,
// programas-del-juez.txt.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "consola/principal.hpp"
#include "consola/texto.hpp"
#include "ejercicios/juez/cadena.hpp"
#include "ejercicios/juez/casos.hpp"
#include "ejercicios/juez/compilador.hpp"
#include "ejercicios/juez/informe.hpp"
#include "ejercicios/juez/sistema.hpp"
#include "ejercicios/juez/veredicto.hpp"

namespace {

namespace fs = std::filesystem;

// Lo que se le pide al juez en su línea de comandos.
struct Peticion {
    std::string solo;  // el número de un ejercicio, o vacío para todos
    bool vigilar = false;
    bool estado = false;       // sin juzgar: el estado de salida del último veredicto de todos
    bool alConstruir = false;  // desde la construcción: el estado es siempre 0
    bool informe = false;      // todos, en JSON, sin detenerse en el primero que no está hecho
};

// Un ejercicio de la lista; si no se pudo leer (su archivo de casos está mal
// escrito, o falta), por qué, y sus casos quedan vacíos: eso lo detiene solo
// a él, donde se llega a él.
struct Leido {
    juez::Ejercicio ejercicio;
    std::string error;
};

Leido sinLeer(const std::string& carpeta, std::string titulo, std::string error) {
    return {.ejercicio = {.carpeta = carpeta, .titulo = std::move(titulo), .casos = {}},
            .error = std::move(error)};
}

// Lo que impide juzgar cualquier ejercicio: la carpeta ejercicios/ misma.
class SinEjercicios : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Si el nombre es el de la carpeta de un ejercicio: 01-titulo, 02-…
bool esUnEjercicio(std::string_view nombre) {
    return nombre.size() > 3 && std::isdigit(static_cast<unsigned char>(nombre[0])) != 0 &&
           std::isdigit(static_cast<unsigned char>(nombre[1])) != 0 && nombre[2] == '-';
}

// Una ruta que pone la construcción, en UTF-8, que es como la escribe CMake.
fs::path rutaDeLaConstruccion(std::u8string_view ruta) { return fs::path{ruta}; }

// Dónde está cada cosa: las fuentes, la construcción y sus programas.
class Proyecto {
public:
    explicit Proyecto(fs::path carpeta) : construccion{std::move(carpeta)} {
        for (const char* tabla : {"programas-del-juez.txt", "comprobaciones-del-juez.txt"}) {
            std::string porQue;
            std::istringstream lineas{
                juez::leerEntero(construccion / tabla, porQue).value_or(std::string{})};
            // Cada línea: el nombre, un espacio y la ruta, que puede llevar espacios.
            for (std::string linea; std::getline(lineas, linea);) {
                if (linea.ends_with('\r')) {
                    linea.pop_back();
                }
                const std::size_t espacio = linea.find(' ');
                if (espacio != std::string::npos) {
                    programas[linea.substr(0, espacio)] =
                        construccion / juez::rutaDe(linea.substr(espacio + 1)).make_preferred();
                }
            }
        }
    }

    // Los ejercicios, en el orden de sus carpetas: 01-titulo, 02-…
    [[nodiscard]] std::vector<Leido> ejercicios() const {
        const fs::path carpeta = fuentes / "ejercicios";
        std::error_code error;
        std::vector<std::pair<std::string, std::string>> carpetas;  // el nombre, y qué falla
        for (fs::directory_iterator i{carpeta, error}, fin; !error && i != fin;
             i.increment(error)) {
            const std::string nombre = juez::enUtf8(i->path().filename());
            if (!esUnEjercicio(nombre)) {
                continue;
            }
            std::error_code deEsta;
            if (i->is_directory(deEsta)) {
                carpetas.emplace_back(nombre, "");
            } else if (deEsta) {
                carpetas.emplace_back(nombre, "ejercicios/" + nombre + " no se puede leer: " +
                                                  juez::razonDe(deEsta) + ".");
            }
        }
        if (error) {
            throw SinEjercicios{"El juez no puede leer la carpeta de los ejercicios, " +
                                juez::enUtf8(carpeta) + ": " + juez::razonDe(error) + "."};
        }
        std::sort(carpetas.begin(), carpetas.end());
        std::vector<Leido> lista;
        lista.reserve(carpetas.size());
        for (const auto& [nombre, fallo] : carpetas) {
            lista.push_back(fallo.empty() ? leer(nombre) : sinLeer(nombre, "", fallo));
        }
        return lista;
    }

    // Lo que hace el programa del caso, o la comprobación, con su entrada.
    [[nodiscard]] juez::Resultado ejecutar(const juez::Ejercicio& ejercicio,
                                           const juez::Caso& caso) const {
        const std::string nombre =
            caso.comprobacion.empty() ? caso.programa : ejercicio.carpeta + "/" + caso.comprobacion;
        const auto programa = programas.find(nombre);
        if (programa == programas.end()) {
            juez::Resultado ninguno;
            ninguno.fin = juez::Resultado::Fin::SIN_PROGRAMA;
            return ninguno;
        }
        juez::Resultado resultado =
            juez::ejecutar(programa->second, caso.entrada, construccion / "juez-temporal");
        resultado.salida = consola::deLaConsola(resultado.salida);
        resultado.errores = consola::deLaConsola(resultado.errores);
        return resultado;
    }

    // Si algo de lo que se juzga (un programa, un archivo de casos) es más
    // reciente que el archivo: si es así, lo que este dice ya no vale.
    [[nodiscard]] bool hayAlgoMasReciente(const fs::path& archivo) const {
        std::error_code error;
        const auto cuando = fs::last_write_time(archivo, error);
        if (error) {
            return false;  // no hay cuenta: no hay nada hecho que valga
        }
        const auto masReciente = [&](const fs::path& ruta) {
            std::error_code deEste;
            const auto suyo = fs::last_write_time(ruta, deEste);
            return !deEste && suyo > cuando;
        };
        for (const auto& [nombre, ruta] : programas) {
            if (masReciente(ruta)) {
                return true;
            }
        }
        for (fs::directory_iterator i{fuentes / "ejercicios", error}, fin; !error && i != fin;
             i.increment(error)) {
            if (masReciente(i->path() / "casos.toml")) {
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] const fs::path& carpetaDeConstruccion() const { return construccion; }
    [[nodiscard]] const fs::path& carpetaDeFuentes() const { return fuentes; }

private:
    // Un ejercicio de su carpeta: su enunciado y sus casos.
    [[nodiscard]] Leido leer(const std::string& nombre) const {
        const fs::path donde = fuentes / "ejercicios" / juez::rutaDe(nombre);
        std::string porQue;
        const std::optional<std::string> enunciado =
            juez::leerEntero(donde / "enunciado.md", porQue);
        if (!enunciado) {
            return sinLeer(
                nombre, "",
                "El juez no puede leer ejercicios/" + nombre + "/enunciado.md: " + porQue + ".");
        }
        const std::optional<std::string> casos = juez::leerEntero(donde / "casos.toml", porQue);
        if (!casos) {
            return sinLeer(
                nombre, juez::tituloDe(*enunciado),
                "El juez no puede leer ejercicios/" + nombre + "/casos.toml: " + porQue + ".");
        }
        try {
            return {.ejercicio = juez::leerEjercicio(nombre, *enunciado, *casos), .error = ""};
        } catch (const juez::CasosMalEscritos& error) {
            return sinLeer(nombre, juez::tituloDe(*enunciado),
                           std::string{"Un archivo de casos está mal escrito: "} + error.what());
        }
    }

    fs::path fuentes = rutaDeLaConstruccion(u8"" JUEZ_FUENTES);
    fs::path construccion;
    std::map<std::string, fs::path, std::less<>> programas;
};

// Cuántos estaban hechos la última vez que se juzgaron todos: para decir
// los que acaban de hacerse, y para el estado de salida que da --estado.
class Recuerdo {
public:
    explicit Recuerdo(const fs::path& carpeta) : archivo{carpeta / "ejercicios-hechos.txt"} {
        std::string porQue;
        std::istringstream{juez::leerEntero(archivo, porQue).value_or("0")} >> hechos;
    }
    [[nodiscard]] std::size_t antes() const { return hechos; }
    [[nodiscard]] const fs::path& ruta() const { return archivo; }

    // Guarda la cuenta; si no puede, lo que se le dice a quien aprende.
    [[nodiscard]] std::string guardar(std::size_t ahora) {
        hechos = ahora;
        const std::optional<std::string> fallo =
            juez::guardarEntero(archivo, std::to_string(ahora) + '\n');
        if (!fallo) {
            return "";
        }
        return "\nEl juez no puede guardar cuántos ejercicios hay hechos en " +
               juez::enUtf8(archivo) + ": " + *fallo +
               ". La próxima vez no podrá anunciar los que acabas de hacer.\n";
    }

private:
    fs::path archivo;
    std::size_t hechos = 0;
};

// El primer caso del ejercicio que no pasa, ejecutando sus programas.
std::optional<juez::Fallo> primerFallo(const Proyecto& proyecto, const juez::Ejercicio& ejercicio) {
    return juez::primerFallo(
        ejercicio, [&](const juez::Caso& caso) { return proyecto.ejecutar(ejercicio, caso); },
        juez::enUtf8(proyecto.carpetaDeFuentes()));
}

// Si uno anterior del mismo programa no está hecho, lo que se dice en lugar
// del veredicto del ejercicio: lo que no pasa puede ser lo que faltaba allí.
std::optional<std::string> faltaUnAnterior(const Proyecto& proyecto,
                                           const std::vector<Leido>& ejercicios,
                                           std::vector<Leido>::const_iterator cual) {
    const auto programas = [&](const Leido& leido) {
        std::string porQue;
        return juez::programasDe(juez::leerEntero(proyecto.carpetaDeFuentes() / "ejercicios" /
                                                      juez::rutaDe(leido.ejercicio.carpeta) /
                                                      "solucion.patch",
                                                  porQue)
                                     .value_or(std::string{}));
    };
    const std::vector<std::string> suyos = programas(*cual);
    for (auto anterior = ejercicios.begin(); anterior != cual; ++anterior) {
        const std::vector<std::string> otros = programas(*anterior);
        const bool mismo = std::any_of(suyos.begin(), suyos.end(), [&](const std::string& p) {
            return std::find(otros.begin(), otros.end(), p) != otros.end();
        });
        if (!mismo || !anterior->error.empty()) {
            continue;
        }
        if (const auto fallo = primerFallo(proyecto, anterior->ejercicio)) {
            return juez::faltaElAnterior(cual->ejercicio, anterior->ejercicio, *fallo);
        }
    }
    return std::nullopt;
}

// Cómo acaba un veredicto, que es el estado de salida del juez.
enum Estado : int { HECHOS = 0, NO_HECHOS = 1, SIN_JUZGAR = 2 };

// Juzga lo que se pidió y escribe el veredicto, en UTF-8.
Estado juzgar(const Proyecto& proyecto, const Peticion& peticion, Recuerdo& recuerdo,
              std::string& veredicto) {
    const std::vector<Leido> ejercicios = proyecto.ejercicios();
    if (!peticion.solo.empty()) {
        const auto cual = std::find_if(ejercicios.begin(), ejercicios.end(), [&](const auto& e) {
            return e.ejercicio.carpeta.starts_with(peticion.solo + "-");
        });
        if (cual == ejercicios.end()) {
            veredicto = juez::sinEjercicio(peticion.solo);
            return NO_HECHOS;
        }
        if (!cual->error.empty()) {
            veredicto = cual->error + "\n";
            return SIN_JUZGAR;
        }
        const auto fallo = primerFallo(proyecto, cual->ejercicio);
        if (!fallo) {
            const juez::Ejercicio* siguiente =
                cual + 1 == ejercicios.end() ? nullptr : &(cual + 1)->ejercicio;
            veredicto = juez::hecho(cual->ejercicio, siguiente);
            return HECHOS;
        }
        veredicto = faltaUnAnterior(proyecto, ejercicios, cual)
                        .value_or(juez::noHecho(cual->ejercicio, *fallo));
        return NO_HECHOS;
    }
    for (std::size_t i = 0; i < ejercicios.size(); ++i) {
        const Leido& leido = ejercicios[i];
        std::optional<juez::Fallo> fallo;
        if (leido.error.empty()) {
            fallo = primerFallo(proyecto, leido.ejercicio);
            if (!fallo) {
                continue;
            }
        }
        veredicto = juez::progreso(i, ejercicios.size()) + "\n";
        for (std::size_t j = recuerdo.antes(); j < i; ++j) {
            veredicto += juez::acabaDeHacerse(ejercicios[j].ejercicio);
        }
        if (recuerdo.antes() < i) {
            veredicto += "\n";
        }
        veredicto += fallo ? juez::noHecho(leido.ejercicio, *fallo) : leido.error + "\n";
        veredicto += recuerdo.guardar(i);
        return fallo ? NO_HECHOS : SIN_JUZGAR;
    }
    veredicto = juez::progreso(ejercicios.size(), ejercicios.size()) + "\n" + juez::todosHechos();
    veredicto += recuerdo.guardar(ejercicios.size());
    return HECHOS;
}

// El informe de todos: cada uno se juzga aunque falle uno anterior. Va en
// UTF-8 a la salida estándar, sin pasar por la consola, que lo pasaría a
// la página de códigos 850 en Windows: quien lo lee es otro programa.
int informar(const Proyecto& proyecto) {
    std::vector<Leido> ejercicios;
    try {
        ejercicios = proyecto.ejercicios();
    } catch (const SinEjercicios& error) {
        std::fputs(consola::aLaConsola(std::string{error.what()} + "\n").c_str(), stderr);
        return SIN_JUZGAR;
    }
    std::vector<juez::Juzgado> juzgados;
    bool todos = true;
    for (const Leido& leido : ejercicios) {
        juez::Juzgado juzgado{.ejercicio = &leido.ejercicio, .fallo = {}, .error = leido.error};
        if (leido.error.empty()) {
            juzgado.fallo = primerFallo(proyecto, leido.ejercicio);
        }
        todos = todos && juzgado.error.empty() && !juzgado.fallo;
        juzgados.push_back(std::move(juzgado));
    }
    const std::string informe = juez::informe(juzgados);
    if (std::fwrite(informe.data(), 1, informe.size(), stdout) != informe.size() ||
        std::fflush(stdout) != 0) {
        return SIN_JUZGAR;
    }
    return todos ? HECHOS : NO_HECHOS;
}

// Cuándo se guardó un archivo, como número: el tipo del reloj de los
// archivos cambia de una biblioteca estándar a otra.
std::string cuando(const fs::path& archivo) {
    std::error_code error;
    const auto momento = fs::last_write_time(archivo, error).time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(momento).count());
}

// Una firma de los archivos del proyecto que puede cambiar quien aprende:
// cambia cuando se guarda, se crea o se borra cualquiera de ellos. Lo que no
// se puede leer (un bucle de enlaces) se salta.
std::string firma(const fs::path& fuentes) {
    std::string firma;
    for (const char* carpeta :
         {"calculadora", "excepciones", "estaticos", "consola", "ejercicios"}) {
        std::error_code error;
        for (fs::recursive_directory_iterator i{fuentes / carpeta, error}, fin; !error && i != fin;
             i.increment(error)) {
            std::error_code deEste;
            if (i->is_regular_file(deEste)) {
                firma += juez::enUtf8(i->path()) + ' ' + cuando(i->path()) + '\n';
            }
        }
    }
    for (const char* archivo : {"CMakeLists.txt", "CMakePresets.json"}) {
        firma += cuando(fuentes / archivo) + '\n';
    }
    return firma;
}

// Espera a que se guarde algo: mira cada poco, y cuando cambia, una vez
// más, hasta que se queda quieto, para no construir a medio guardar.
void esperarUnCambio(const fs::path& fuentes, const std::string& antes) {
    constexpr std::chrono::milliseconds cadaPoco{50};
    std::string ahora = firma(fuentes);
    while (ahora == antes) {
        std::this_thread::sleep_for(cadaPoco);
        ahora = firma(fuentes);
    }
    for (std::string luego;; ahora = luego) {
        std::this_thread::sleep_for(cadaPoco);
        luego = firma(fuentes);
        if (luego == ahora) {
            return;
        }
    }
}

// Construye, sin intérprete de comandos, y juzga; lo que falla, sea la
// construcción o el juez, se dice, y se sigue vigilando.
void vigilar(const Proyecto& proyecto, const Peticion& peticion, Recuerdo& recuerdo,
             std::ostream& salida) {
    const std::string cmake = JUEZ_CMAKE;
    const std::vector<std::string> construir{cmake, "--build", JUEZ_CONSTRUCCION};
    const fs::path explicacion = proyecto.carpetaDeConstruccion() / juez::explicacionGuardada;
    for (;;) {
        const std::string antes = firma(proyecto.carpetaDeFuentes());
        juez::borrarPantalla(salida);
        std::string veredicto;
        std::error_code ignorado;
        fs::remove(explicacion, ignorado);
        const juez::FinDelComando construccion = juez::ejecutarComando(construir);
        if (!construccion.arranco) {
            veredicto = "No se puede construir: el juez no puede ejecutar cmake, " + cmake + ": " +
                        construccion.porQue + ".\n";
        } else if (construccion.estado != 0) {
            // Tras los mensajes de otros comandos que seguían en marcha, la
            // explicación del primer error se repite aquí, donde se ve, sin
            // su primera línea, que diría otra vez lo que dice la de arriba.
            std::string porQue;
            std::string repetida = juez::leerEntero(explicacion, porQue).value_or("");
            if (const auto donde = repetida.find(juez::arribaLosMensajes);
                donde != std::string::npos) {
                repetida.erase(donde, juez::arribaLosMensajes.size());
            }
            veredicto =
                "La construcción falla: arriba están los mensajes de cmake y del compilador, en "
                "inglés.\n" +
                repetida;
        } else {
            try {
                juzgar(proyecto, peticion, recuerdo, veredicto);
            } catch (const SinEjercicios& error) {
                veredicto = std::string{error.what()} + "\n";
            }
        }
        salida << "\n"
               << veredicto
               << "\nEl juez vigila: cada vez que guardes un archivo, volverá a construir y a "
                  "juzgar.\nPulsa Ctrl-C para detenerlo.\n"
               << std::flush;
        esperarUnCambio(proyecto.carpetaDeFuentes(), antes);
    }
}

std::optional<Peticion> leerPeticion(const std::vector<std::string_view>& argumentos) {
    Peticion peticion;
    for (const std::string_view argumento : argumentos) {
        if (argumento == "--vigilar") {
            peticion.vigilar = true;
        } else if (argumento == "--estado") {
            peticion.estado = true;
        } else if (argumento == "--informe") {
            peticion.informe = true;
        } else if (argumento == "--al-construir") {
            peticion.alConstruir = true;
        } else if (argumento.size() <= 2 && !argumento.empty() &&
                   std::all_of(argumento.begin(), argumento.end(), [](char c) {
                       return std::isdigit(static_cast<unsigned char>(c));
                   })) {
            peticion.solo = std::string(2 - argumento.size(), '0') + std::string{argumento};
        } else {
            return std::nullopt;
        }
    }
    return peticion;
}

constexpr std::string_view uso =
    "Uso: juez [NN] [--vigilar] [--informe]\n"
    "  juez             juzga los ejercicios en orden, hasta el primero que no está hecho\n"
    "  juez 03          juzga solo el ejercicio 03\n"
    "  juez --vigilar   vuelve a construir y a juzgar cada vez que guardas un archivo\n"
    "  juez --informe   juzga todos, sin exigir el orden, y escribe el resultado en JSON\n";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> argumentos(argv + std::min(argc, 1), argv + argc);
    const std::optional<Peticion> peticion = leerPeticion(argumentos);
    const Proyecto proyecto{juez::carpetaDelJuez(argc > 0 ? argv[0] : "juez")};
    if (peticion && peticion->informe) {
        return informar(proyecto);
    }
    return consola::principal(
        [&](std::istream& /*entrada*/, std::ostream& salida,
            std::ostream& errores) -> consola::Desenlace {
            if (!peticion) {
                errores << uso;
                return {.estado = 2};
            }
            Recuerdo recuerdo{proyecto.carpetaDeConstruccion()};
            try {
                if (peticion->vigilar) {
                    vigilar(proyecto, *peticion, recuerdo, salida);
                }
                if (peticion->estado) {
                    // El veredicto que acaba de escribir la construcción, sin
                    // volver a ejecutar los programas; uno que no se pudo
                    // guardar deja la cuenta de antes, que ya no vale.
                    if (proyecto.hayAlgoMasReciente(recuerdo.ruta())) {
                        errores << ("La cuenta de los ejercicios hechos, " +
                                    juez::enUtf8(recuerdo.ruta()) +
                                    ", es de antes de la última construcción.\n");
                        return {.estado = 1};
                    }
                    return {.estado = recuerdo.antes() == proyecto.ejercicios().size() ? 0 : 1};
                }
                std::string veredicto;
                const Estado estado = juzgar(proyecto, *peticion, recuerdo, veredicto);
                salida << veredicto;
                return {.estado = peticion->alConstruir ? 0 : estado};
            } catch (const SinEjercicios& error) {
                errores << error.what() << "\n";
            }
            return {.estado = SIN_JUZGAR};
        },
        consola::TrasUnFallo::SIN_PAUSA);
}
