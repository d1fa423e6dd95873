// The judge's explanation of a failed build: beginners' mistakes, each a
// small edit of a lesson, compiled by GCC and by Clang with the learners'
// warnings; the explanation must name the mistake's kind and the line where
// it is. And the launcher, which passes the compiler's output through as it
// is and adds the explanation after it.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "apoyo/casos.hpp"
#include "apoyo/proceso.hpp"
#include "ejercicios/juez/casos.hpp"
#include "ejercicios/juez/compilador.hpp"

namespace {

namespace fs = std::filesystem;

std::string leer(const fs::path& ruta) {
    std::ifstream archivo{ruta, std::ios::binary};
    std::ostringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
}

const juez::TablaDeErrores& tabla() {
    static const juez::TablaDeErrores tabla{
        juez::leerPatrones(leer(fs::path{EJEMPLOS_FUENTES} / "ejercicios/juez/errores.toml"))};
    return tabla;
}

struct Cambio {
    std::string busca;
    std::string pone;
};

struct Error {
    const char* nombre;
    const char* archivo;  // the lesson's file the mistake edits
    std::vector<Cambio> cambios;
    const char* clase;  // the kind the explanation must give
    const char* donde;  // a file and a text on the line it must name
    const char* marca;
    // What is compiled: the edited file alone, or these files linked.
    std::vector<std::string> enlaza{};
};

void PrintTo(const Error& error, std::ostream* os) { *os << error.nombre; }

const std::vector<std::string> estaticos1 = {"estaticos/estaticos1.cpp", "estaticos/programa.cpp",
                                             "estaticos/animal.cpp",     "consola/flujos.cpp",
                                             "consola/lectura.cpp",      "consola/pausa.cpp",
                                             "consola/principal.cpp",    "consola/texto.cpp"};

const Error errores[] = {
    // GCC points at the next line's return, where it sees the mistake.
    {"FaltaUnPuntoYComa",
     "excepciones/division.cpp",
     {{"return x / y;", "const double cociente = x / y\n    return cociente;"}},
     "punto-y-coma",
     "excepciones/division.cpp",
     "const double cociente"},
    {"FaltaUnaLlave",
     "excepciones/division.cpp",
     {{"return x / y;\n}", "return x / y;"}},
     "llave",
     "excepciones/division.cpp",
     "}  // namespace excepciones"},
    {"UnNombreMalEscrito",
     "excepciones/division.cpp",
     {{"return x / y;", "return x / yy;"}},
     "sin-declarar",
     "excepciones/division.cpp",
     "return x / yy"},
    {"SinSuInclude",
     "excepciones/division.cpp",
     {{"return x / y;", "return std::isinf(x) ? y : x / y;"}},
     "sin-std",
     "excepciones/division.cpp",
     "std::isinf"},
    {"SinStd",
     "estaticos/animal.hpp",
     {{"std::int16_t edad = 0;", "int16_tt edad = 0;"}},
     "sin-declarar",
     "estaticos/animal.hpp",
     "int16_tt edad"},
    {"UnArgumentoDeMas",
     "excepciones/programa.cpp",
     {{"dividir(x, y)", "dividir(x, y, 1)"}},
     "argumentos",
     "excepciones/programa.cpp",
     "dividir(x, y, 1)"},
    {"UnaClaseAbstracta",
     "estaticos/animal.hpp",
     {{"virtual void hablar(std::ostream& salida) const;",
       "virtual void hablar(std::ostream& salida) const = 0;"},
      {"~Perro() override = default;\n    void hablar(std::ostream& salida) const override;",
       "~Perro() override = default;"}},
     "abstracta",
     "estaticos/programa.cpp",
     "make_unique<Perro>"},
    {"UnOverrideQueNoSustituyeANada",
     "estaticos/animal.hpp",
     {{"void hablar(std::ostream& salida) const override;\n};\n\nclass Perro",
       "void habla(std::ostream& salida) const override;\n};\n\nclass Perro"}},
     "override",
     "estaticos/animal.hpp",
     "void habla("},
    {"UnConstPerdido",
     "estaticos/animal.cpp",
     {{"std::int16_t Animal::getEdad() const { return edad; }",
       "std::int16_t Animal::getEdad() const { edad = 1; return edad; }"}},
     "const",
     "estaticos/animal.cpp",
     "edad = 1"},
    {"DefinidaDosVeces",
     "excepciones/division.cpp",
     {{"double dividir(", "double dividir(double x, double y) { return x / y; }\ndouble dividir("}},
     "dos-veces",
     "excepciones/division.cpp",
     "double dividir(double x, double y) {\n"},
    {"UnIgualPorDos",
     "excepciones/division.cpp",
     {{"if (y == 0.0)", "if (y = 0.0)"}},
     "asignacion",
     "excepciones/division.cpp",
     "if (y = 0.0)"},
    {"SinReturn",
     "excepciones/division.cpp",
     {{"return x / y;", "(void)(x / y);"}},
     "sin-return",
     "excepciones/division.cpp",
     "}\n\n}  // namespace"},
    {"UnSwitchSinUnEnumerador",
     "estaticos/programa.cpp",
     {{"case Clase::PERRO: return std::make_unique<Perro>();", ""}},
     "switch",
     "estaticos/programa.cpp",
     "switch (clase)"},
    {"UnaFuncionSinDefinir",
     "estaticos/animal.cpp",
     {{R"(void Gato::hablar(std::ostream& salida) const { salida << "Miau...\n"; })", ""}},
     "sin-definir",
     "",
     "",
     estaticos1},
};

// The line of the text in a file, counted from 1; for a text that ends in a
// line end, the line it starts.
int lineaDe(const std::string& texto, const std::string& marca) {
    const std::size_t donde = texto.find(marca);
    EXPECT_NE(donde, std::string::npos) << marca;
    return static_cast<int>(
               std::count(texto.begin(), texto.begin() + static_cast<long>(donde), '\n')) +
           1;
}

// A copy of the lessons, with the mistake made.
fs::path copiaConElError(const Error& error) {
    fs::path copia = fs::path{COPIAS} / error.nombre;
    fs::remove_all(copia);
    fs::create_directories(copia);
    for (const char* carpeta : {"consola", "excepciones", "estaticos"}) {
        fs::copy(fs::path{EJEMPLOS_FUENTES} / carpeta, copia / carpeta,
                 fs::copy_options::recursive);
    }
    std::string texto = leer(copia / error.archivo);
    for (const Cambio& cambio : error.cambios) {
        const std::size_t donde = texto.find(cambio.busca);
        EXPECT_NE(donde, std::string::npos) << cambio.busca;
        if (donde != std::string::npos) {
            texto.replace(donde, cambio.busca.size(), cambio.pone);
        }
    }
    std::ofstream{copia / error.archivo, std::ios::binary} << texto;
    return copia;
}

class ErroresDeQuienAprende : public testing::TestWithParam<Error> {};

TEST_P(ErroresDeQuienAprende, SeExplicanConSuLinea) {
    const Error& error = GetParam();
    const fs::path carpeta = copiaConElError(error);
    std::string compilado = error.archivo;
    if (compilado.ends_with(".hpp")) {
        compilado = error.donde;  // a header is compiled in the file that includes it
        if (std::string{error.donde} == error.archivo) {
            compilado = "estaticos/programa.cpp";
        }
    }
    for (const char* compilador : {GXX, CLANGXX}) {
        SCOPED_TRACE(compilador);
        std::vector<std::string> orden = {compilador, "-std=c++20",     "-Wall",
                                          "-Wextra",  "-DCONSOLA_UTF8", "-I" + carpeta.string()};
        if (error.enlaza.empty()) {
            // Compiled, not only checked: GCC sees a missing return in its
            // optimiser's analysis.
            orden.insert(orden.end(),
                         {"-c", "-o", (carpeta / "a.o").string(), (carpeta / compilado).string()});
        } else {
            for (const std::string& fuente : error.enlaza) {
                orden.push_back((carpeta / fuente).string());
            }
            orden.insert(orden.end(), {"-g", "-o", (carpeta / "programa").string()});
        }
        const pruebas::Resultado compilacion = pruebas::ejecutar(orden, "");
        const bool falla = compilacion.estado != 0;
        const auto explicacion =
            tabla().explicar(compilacion.errores, falla, carpeta.string(),
                             [](const std::string& ruta) { return leer(ruta); });
        ASSERT_TRUE(explicacion.has_value()) << compilacion.errores;
        EXPECT_EQ(explicacion->clase, error.clase) << compilacion.errores;
        if (*error.donde != '\0') {
            EXPECT_EQ(explicacion->diagnostico.archivo, error.donde) << compilacion.errores;
            EXPECT_EQ(explicacion->diagnostico.linea,
                      lineaDe(leer(carpeta / error.donde), error.marca))
                << compilacion.errores;
        }
    }
    fs::remove_all(carpeta);
}

INSTANTIATE_TEST_SUITE_P(Lecciones, ErroresDeQuienAprende, testing::ValuesIn(errores),
                         pruebas::porSuNombre);

// The page's linker, wasm-ld, names no file or line; its words as the page
// shows them.
TEST(TablaDeErrores, ElEnlazadorDeLaPagina) {
    const auto explicacion = tabla().explicar(
        "wasm-ld: error: o2.o: undefined symbol: vtable for estaticos::Vaca\n", true);
    ASSERT_TRUE(explicacion.has_value());
    EXPECT_EQ(explicacion->clase, "sin-definir");
    std::string seguido = explicacion->texto;  // its line ends are spaces to a reader
    std::replace(seguido.begin(), seguido.end(), '\n', ' ');
    EXPECT_NE(seguido.find("El enlazador no encuentra la definición de «vtable for "
                           "estaticos::Vaca"),
              std::string::npos)
        << explicacion->texto;
}

// The launcher changes nothing of the compile: the compiler's own bytes
// and status, then the explanation; and an error the table does not know
// gets the line that says so.
TEST(Lanzador, DejaPasarAlCompiladorYExplicaDespues) {
    const fs::path carpeta = fs::path{COPIAS} / "lanzador";
    fs::create_directories(carpeta);
    const std::string tablaDeErrores =
        std::string{EJEMPLOS_FUENTES} + "/ejercicios/juez/errores.toml";
    struct Fuente {
        const char* codigo;
        const char* explica;
    };
    for (const Fuente fuente : {Fuente{"int main() { return 0 }\n",
                                       "En a.cpp, línea 1, columna 22: falta un punto y coma"},
                                Fuente{"#error no\n", "El juez no reconoce este error"}}) {
        std::ofstream{carpeta / "a.cpp", std::ios::binary} << fuente.codigo;
        const std::vector<std::string> orden = {GXX, "-fsyntax-only", (carpeta / "a.cpp").string()};
        const pruebas::Resultado solo = pruebas::ejecutar(orden, "");
        std::vector<std::string> lanzado = {LANZADOR, tablaDeErrores, carpeta.string()};
        lanzado.insert(lanzado.end(), orden.begin(), orden.end());
        const pruebas::Resultado conElJuez = pruebas::ejecutar(lanzado, "");
        EXPECT_EQ(conElJuez.estado, solo.estado);
        EXPECT_EQ(conElJuez.salida, solo.salida);
        ASSERT_TRUE(conElJuez.errores.starts_with(solo.errores + "\n")) << conElJuez.errores;
        EXPECT_NE(conElJuez.errores.find(fuente.explica, solo.errores.size()), std::string::npos)
            << conElJuez.errores;
    }
    fs::remove_all(carpeta);
}

}  // namespace
