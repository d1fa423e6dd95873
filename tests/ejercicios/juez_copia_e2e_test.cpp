// The judge as a learner on Windows meets it: a copy of the project checked
// out with CRLF line ends (as Git for Windows does), in a folder whose name
// has spaces, accents and a shell's $, built with the learner's preset and
// judged. One copy, built once, serves every test here, which run in order
// (a later one finds exercise 01 done): a whole build of it is slow.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "apoyo/documentos.hpp"
#include "apoyo/proceso.hpp"
#include "apoyo/texto_esperado.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path copia = fs::path{COPIA} / "José Núñez" / "a$HOME b";

std::string leer(const fs::path& ruta) {
    std::ifstream archivo{ruta, std::ios::binary};
    std::ostringstream contenido;
    contenido << archivo.rdbuf();
    return contenido.str();
}

void escribir(const fs::path& ruta, const std::string& texto) {
    std::ofstream{ruta, std::ios::binary} << texto;
}

// A command run in the copy's folder.
pruebas::Resultado enLaCopia(std::vector<std::string> orden) {
    orden.insert(orden.begin(), {"env", "-C", copia.string()});
    return pruebas::ejecutar(orden, "");
}

pruebas::Resultado juez(const std::vector<std::string>& argumentos = {}) {
    std::vector<std::string> orden{"build/ejercicios/juez"};
    orden.insert(orden.end(), argumentos.begin(), argumentos.end());
    return enLaCopia(orden);
}

// README.es.md's sample verdict, which the LF checkout gives (Juez's own test).
std::string muestra() {
    const auto bloques = pruebas::bloques(pruebas::documento("README.es.md"));
    const auto muestra = std::find_if(bloques.begin(), bloques.end(), [](const auto& bloque) {
        return bloque.lenguaje.empty() && bloque.texto.starts_with("Hechos: 0 de");
    });
    return muestra == bloques.end() ? "" : muestra->texto;
}

std::size_t cuantosEjercicios() {
    std::size_t cuantos = 0;
    for (const fs::directory_entry& carpeta : fs::directory_iterator{copia / "ejercicios"}) {
        if (fs::exists(carpeta.path() / "casos.toml")) {
            ++cuantos;
        }
    }
    return cuantos;
}

class JuezEnUnaCopia : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // What git tracks, as a checkout with core.autocrlf=true writes it.
        const pruebas::Resultado hecha =
            pruebas::ejecutar({"sh", "-c",
                               R"(set -e
                rm -rf "$2" && mkdir -p "$2"
                cd "$1" && git ls-files -z | xargs -0 cp --parents -t "$2"
                cd "$2" && git init -q && git add -A && git config core.autocrlf true
                git ls-files -z | xargs -0 rm -f && git checkout -q -- .
                "$3" --preset ejercicios > /dev/null
                "$3" --build build/ejercicios > /dev/null)",
                               "sh", EJEMPLOS_FUENTES, copia.string(), CMAKE},
                              "");
        ASSERT_EQ(hecha.estado, 0) << hecha.salida << hecha.errores;
    }
};

TEST_F(JuezEnUnaCopia, DaElVeredictoDeUnaCopiaConSaltosDeLineaLf) {
    ASSERT_NE(leer(copia / "ejercicios/01-titulo/enunciado.md").find("\r\n"), std::string::npos)
        << "the copy is no CRLF checkout";
    const pruebas::Resultado resultado = juez();
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, resultado.salida, muestra());
    EXPECT_EQ(resultado.errores, "");
    EXPECT_EQ(resultado.estado, 1);
}

// The build step ends with the verdict, not with the build tool's lines on a
// failed step; the test step gives the status.
TEST_F(JuezEnUnaCopia, LaConstruccionAcabaEnElVeredicto) {
    const pruebas::Resultado construida = enLaCopia({CMAKE, "--build", "--preset", "ejercicios"});
    EXPECT_TRUE(construida.salida.ends_with("\n" + muestra())) << construida.salida;
    EXPECT_EQ(construida.estado, 0);
    EXPECT_NE(enLaCopia({CTEST, "--preset", "ejercicios"}).estado, 0);
}

// A state the judge could not save is said, and the test step does not pass
// on a count older than the programs it counts.
TEST_F(JuezEnUnaCopia, UnaCuentaQueNoSeGuardaSeDiceYNoVale) {
    const fs::path cuenta = copia / "build/ejercicios/ejercicios-hechos.txt";
    fs::remove(cuenta);
    fs::create_directories(cuenta / "ocupada");
    const pruebas::Resultado resultado = juez();
    EXPECT_NE(resultado.salida.find("El juez no puede guardar cuántos ejercicios hay hechos"),
              std::string::npos)
        << resultado.salida;
    fs::remove_all(cuenta);

    escribir(cuenta, std::to_string(cuantosEjercicios()) + "\n");
    fs::last_write_time(
        cuenta, fs::last_write_time(copia / "build/ejercicios/juez") - std::chrono::hours{1});
    EXPECT_EQ(juez({"--estado"}).estado, 1);
    fs::remove(cuenta);
}

// An exercise just done is said once: the judge remembers it.
TEST_F(JuezEnUnaCopia, UnEjercicioHechoSeAnunciaUnaVez) {
    const pruebas::Resultado aplicada =
        enLaCopia({"git", "apply", "ejercicios/01-titulo/solucion.patch"});
    EXPECT_EQ(aplicada.salida + aplicada.errores, "");  // no warning either
    ASSERT_EQ(aplicada.estado, 0);
    ASSERT_EQ(enLaCopia({CMAKE, "--build", "build/ejercicios"}).estado, 0);
    const std::string primero = juez().salida;
    const std::string segundo = juez().salida;
    const std::string hechos = "Hechos: 1 de " + std::to_string(cuantosEjercicios()) + "\n\n";
    EXPECT_TRUE(primero.starts_with(hechos + "¡Ejercicio 01 hecho!\n")) << primero;
    EXPECT_TRUE(segundo.starts_with(hechos + "El ejercicio 02")) << segundo;
}

// A badly written cases file stops its own exercise only, where it is
// reached or asked for.
TEST_F(JuezEnUnaCopia, UnArchivoDeCasosMalEscritoSoloDetieneASuEjercicio) {
    const fs::path casos = copia / "ejercicios/02-decimales/casos.toml";
    const std::string bien = leer(casos);
    escribir(casos, bien + "\r\nmal =\r\n");
    const pruebas::Resultado todos = juez();
    const pruebas::Resultado tres = juez({"03"});
    const pruebas::Resultado dos = juez({"02"});
    escribir(casos, bien);
    const std::string error =
        "Un archivo de casos está mal escrito: ejercicios/02-decimales/casos.toml";
    EXPECT_TRUE(todos.salida.starts_with("Hechos: 1 de " + std::to_string(cuantosEjercicios()) +
                                         "\n\n" + error))
        << todos.salida;
    EXPECT_TRUE(dos.salida.starts_with(error)) << dos.salida;
    EXPECT_EQ(dos.estado, 2);
    EXPECT_TRUE(tres.salida.starts_with("El ejercicio 03 (el operador resto) aún no está hecho."))
        << tres.salida << tres.errores;
    EXPECT_EQ(tres.estado, 1);
}

// --vigilar judges again when a file is saved, and watches on through a
// cases file that cannot be read, and through a build that fails, whose
// first error's explanation it repeats after the build's own lines.
TEST_F(JuezEnUnaCopia, VigilarVuelveAJuzgarAlGuardar) {
    const fs::path salida = fs::path{COPIA} / "vigilar.txt";
    const pid_t vigilante = fork();
    ASSERT_NE(vigilante, -1);
    if (vigilante == 0) {
        pruebas::LineaDeOrden{{"sh", "-c",
                               R"(cd "$1" && exec build/ejercicios/juez --vigilar > "$2")", "sh",
                               copia.string(), salida.string()}}
            .ejecutar();
    }
    // How many verdicts it has written, once it has written n, or after a
    // minute, whichever comes first.
    const auto veredictos = [&](std::size_t n) {
        std::size_t escritos = 0;
        for (int i = 0; i < 600 && escritos < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds{100});
            const std::string texto = leer(salida);
            escritos = 0;
            for (std::size_t k = texto.find("El juez vigila"); k != std::string::npos;
                 k = texto.find("El juez vigila", k + 1)) {
                ++escritos;
            }
        }
        return escritos;
    };
    const fs::path casos = copia / "ejercicios/01-titulo/casos.toml";  // the first one reached
    const std::string bien = leer(casos);
    EXPECT_EQ(veredictos(1), 1U);
    fs::remove(casos);
    EXPECT_EQ(veredictos(2), 2U);
    escribir(casos, bien);
    EXPECT_EQ(veredictos(3), 3U);
    const fs::path fuente = copia / "estaticos/animal.cpp";
    const std::string antes = leer(fuente);
    escribir(fuente, antes + "int roto() { return 0 }\n");
    EXPECT_EQ(veredictos(4), 4U);
    const std::string falla = leer(salida);
    escribir(fuente, antes);
    EXPECT_EQ(veredictos(5), 5U);
    kill(vigilante, SIGTERM);
    waitpid(vigilante, nullptr, 0);
    EXPECT_NE(
        leer(salida).find("El juez no puede leer ejercicios/01-titulo/casos.toml: no existe."),
        std::string::npos)
        << leer(salida);
    // After the build's last line, the explanation again.
    const std::string veredicto =
        falla.substr(std::min(falla.rfind("La construcción falla"), falla.size()));
    EXPECT_TRUE(
        veredicto.starts_with("La construcción falla: arriba están los mensajes de cmake "
                              "y del compilador, en inglés.\n\nEl juez explica el primer error"))
        << falla;
    EXPECT_NE(veredicto.find("En estaticos/animal.cpp, línea "), std::string::npos) << falla;
}

}  // namespace
