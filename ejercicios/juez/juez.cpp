// El juez de los ejercicios: ejecuta los programas construidos con la
// entrada de cada caso, compara lo que escriben con lo que pide el caso y
// explica, en español y en pocas líneas, cuántos ejercicios están hechos y
// qué falta en el primero que no lo está.
//
//     juez              todos, en orden, hasta el primero que no está hecho
//     juez 03           solo el 03
//     juez --vigilar    vuelve a construir y a juzgar cada vez que guardas
//
// Las rutas de las fuentes, de la construcción y de cmake las pone la
// construcción (JUEZ_FUENTES, JUEZ_CMAKE); las de los programas están en
// la tabla que escribe junto al juez, programas-del-juez.txt.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "consola/principal.hpp"
#include "consola/texto.hpp"
#include "ejercicios/juez/casos.hpp"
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
};

// Dónde está cada cosa: las fuentes, la construcción y sus programas.
class Proyecto {
public:
    explicit Proyecto(fs::path carpeta) : construccion{std::move(carpeta)} {
        for (const char* tabla : {"programas-del-juez.txt", "comprobaciones-del-juez.txt"}) {
            std::ifstream lineas{construccion / tabla};
            std::string nombre;
            std::string ruta;
            while (lineas >> nombre >> ruta) {
                programas[nombre] = construccion / fs::path{ruta}.make_preferred();
            }
        }
    }

    // Los ejercicios, en el orden de sus carpetas: 01-titulo, 02-…
    [[nodiscard]] std::vector<juez::Ejercicio> ejercicios() const {
        std::vector<std::string> carpetas;
        for (const fs::directory_entry& entrada : fs::directory_iterator{fuentes / "ejercicios"}) {
            const std::string nombre = entrada.path().filename().string();
            if (entrada.is_directory() && nombre.size() > 3 && std::isdigit(nombre[0]) != 0 &&
                std::isdigit(nombre[1]) != 0 && nombre[2] == '-') {
                carpetas.push_back(nombre);
            }
        }
        std::sort(carpetas.begin(), carpetas.end());
        std::vector<juez::Ejercicio> lista;
        for (const std::string& carpeta : carpetas) {
            const fs::path donde = fuentes / "ejercicios" / carpeta;
            lista.push_back(juez::leerEjercicio(carpeta, juez::leerArchivo(donde / "enunciado.md"),
                                                juez::leerArchivo(donde / "casos.toml")));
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

    [[nodiscard]] const fs::path& carpetaDeConstruccion() const { return construccion; }
    [[nodiscard]] const fs::path& carpetaDeFuentes() const { return fuentes; }

private:
    fs::path fuentes{JUEZ_FUENTES};
    fs::path construccion;
    std::map<std::string, fs::path, std::less<>> programas;
};

// Cuántos estaban hechos la última vez que se juzgaron todos: para decir
// los que acaban de hacerse, y para el estado de salida que da --estado.
class Recuerdo {
public:
    explicit Recuerdo(const fs::path& carpeta) : archivo{carpeta / "ejercicios-hechos.txt"} {
        std::ifstream{archivo} >> hechos;
    }
    [[nodiscard]] std::size_t antes() const { return hechos; }
    void guardar(std::size_t ahora) {
        hechos = ahora;
        std::ofstream{archivo} << ahora << '\n';
    }

private:
    fs::path archivo;
    std::size_t hechos = 0;
};

// El primer caso del ejercicio que no pasa, ejecutando sus programas.
std::optional<juez::Fallo> primerFallo(const Proyecto& proyecto, const juez::Ejercicio& ejercicio) {
    return juez::primerFallo(
        ejercicio, [&](const juez::Caso& caso) { return proyecto.ejecutar(ejercicio, caso); });
}

// Juzga lo que se pidió y escribe el veredicto, en UTF-8; devuelve si
// están hechos.
bool juzgar(const Proyecto& proyecto, const Peticion& peticion, Recuerdo& recuerdo,
            std::string& veredicto) {
    const std::vector<juez::Ejercicio> ejercicios = proyecto.ejercicios();
    if (!peticion.solo.empty()) {
        const auto cual = std::find_if(ejercicios.begin(), ejercicios.end(), [&](const auto& e) {
            return e.carpeta.starts_with(peticion.solo + "-");
        });
        if (cual == ejercicios.end()) {
            veredicto = juez::sinEjercicio(peticion.solo);
            return false;
        }
        const auto fallo = primerFallo(proyecto, *cual);
        const juez::Ejercicio* siguiente = cual + 1 == ejercicios.end() ? nullptr : &*(cual + 1);
        veredicto = fallo ? juez::noHecho(*cual, *fallo) : juez::hecho(*cual, siguiente);
        return !fallo;
    }
    for (std::size_t i = 0; i < ejercicios.size(); ++i) {
        const auto fallo = primerFallo(proyecto, ejercicios[i]);
        if (!fallo) {
            continue;
        }
        veredicto = juez::progreso(i, ejercicios.size()) + "\n";
        for (std::size_t j = recuerdo.antes(); j < i; ++j) {
            veredicto += juez::acabaDeHacerse(ejercicios[j]);
        }
        if (recuerdo.antes() < i) {
            veredicto += "\n";
        }
        veredicto += juez::noHecho(ejercicios[i], *fallo);
        recuerdo.guardar(i);
        return false;
    }
    veredicto = juez::progreso(ejercicios.size(), ejercicios.size()) + "\n" + juez::todosHechos();
    recuerdo.guardar(ejercicios.size());
    return true;
}

// Cuándo se guardó un archivo, como número: el tipo del reloj de los
// archivos cambia de una biblioteca estándar a otra.
std::string cuando(const fs::path& archivo) {
    std::error_code error;
    const auto momento = fs::last_write_time(archivo, error).time_since_epoch();
    return std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(momento).count());
}

// Una firma de los archivos del proyecto que puede cambiar quien aprende:
// cambia cuando se guarda cualquiera de ellos.
std::string firma(const fs::path& fuentes) {
    std::string firma;
    for (const char* carpeta :
         {"calculadora", "excepciones", "estaticos", "consola", "ejercicios"}) {
        std::error_code error;
        for (fs::recursive_directory_iterator i{fuentes / carpeta, error}, fin; i != fin;
             i.increment(error)) {
            if (i->is_regular_file(error)) {
                firma += i->path().string() + ' ' + cuando(i->path()) + '\n';
            }
        }
    }
    for (const char* archivo : {"CMakeLists.txt", "CMakePresets.json"}) {
        firma += cuando(fuentes / archivo) + '\n';
    }
    return firma;
}

void vigilar(const Proyecto& proyecto, const Peticion& peticion, Recuerdo& recuerdo,
             std::ostream& salida) {
    const std::string construir =
        "\"" JUEZ_CMAKE "\" --build \"" + proyecto.carpetaDeConstruccion().string() + "\"";
    for (;;) {
        const std::string antes = firma(proyecto.carpetaDeFuentes());
        juez::borrarPantalla(salida);
        std::string veredicto;
        if (juez::ejecutarComando(construir)) {
            juzgar(proyecto, peticion, recuerdo, veredicto);
        } else {
            veredicto = "La construcción falla: arriba están los mensajes del compilador.\n";
        }
        salida << "\n"
               << veredicto
               << "\nVigilando: cada vez que guardes un archivo, el juez volverá a construir y "
                  "a juzgar.\nPulsa Ctrl-C para terminar.\n"
               << std::flush;
        while (firma(proyecto.carpetaDeFuentes()) == antes) {
            std::this_thread::sleep_for(std::chrono::milliseconds{500});
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{200});  // que acabe de guardarse
    }
}

std::optional<Peticion> leerPeticion(const std::vector<std::string_view>& argumentos) {
    Peticion peticion;
    for (const std::string_view argumento : argumentos) {
        if (argumento == "--vigilar") {
            peticion.vigilar = true;
        } else if (argumento == "--estado") {
            peticion.estado = true;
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
    "Uso: juez [NN] [--vigilar]\n"
    "  juez             juzga los ejercicios en orden, hasta el primero que no está hecho\n"
    "  juez 03          juzga solo el ejercicio 03\n"
    "  juez --vigilar   vuelve a construir y a juzgar cada vez que guardas un archivo\n";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> argumentos(argv + std::min(argc, 1), argv + argc);
    const std::optional<Peticion> peticion = leerPeticion(argumentos);
    const Proyecto proyecto{juez::carpetaDelJuez(argc > 0 ? argv[0] : "juez")};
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
                    // volver a ejecutar los programas.
                    return {.estado = recuerdo.antes() == proyecto.ejercicios().size() ? 0 : 1};
                }
                std::string veredicto;
                const bool hechos = juzgar(proyecto, *peticion, recuerdo, veredicto);
                salida << veredicto;
                return {.estado = hechos || peticion->alConstruir ? 0 : 1};
            } catch (const juez::CasosMalEscritos& error) {
                errores << "Un archivo de casos está mal escrito: " << error.what() << "\n";
            } catch (const fs::filesystem_error& error) {
                errores << "El juez no puede leer " << error.path1().string() << ": "
                        << error.code().message() << "\n";
            }
            return {.estado = 2};
        },
        consola::TrasUnFallo::SIN_PAUSA);
}
