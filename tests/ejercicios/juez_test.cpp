// The exercises' judge: how it reads a cases file, and what it makes of a
// run. Each row is a fault a judge can make (a prefix taken for the whole
// output, the exit status or standard error not compared, what follows the
// last line end ignored, a column counted in bytes) or a rule of the format.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "apoyo/casos.hpp"
#include "ejercicios/juez/casos.hpp"
#include "ejercicios/juez/veredicto.hpp"

namespace {

using juez::Caso;
using juez::Resultado;

// One case, with the file's own top keys.
Caso elCaso(const std::string& claves) {
    return juez::leerCasos(
               "programa = \"calculadora_rpn\"\nfalta = \"algo\"\n[[caso]]\n"
               "nombre = \"Uno\"\n" +
               claves)
        .front();
}

Resultado termino(std::string salida, std::string errores = "", int estado = 0) {
    Resultado resultado;
    resultado.salida = std::move(salida);
    resultado.errores = std::move(errores);
    resultado.estado = estado;
    return resultado;
}

struct Veredicto {
    const char* nombre;
    std::string claves;   // the case, as its file writes it
    Resultado resultado;  // what the program did
    std::string dice;     // what the judge says of it: empty when it passes
};

void PrintTo(const Veredicto& veredicto, std::ostream* os) { *os << veredicto.nombre; }

Resultado anormal() {
    Resultado resultado = termino("");
    resultado.fin = Resultado::Fin::ANORMAL;
    resultado.porQue = "la señal 8 (SIGFPE)";
    return resultado;
}

Resultado sinPrograma() {
    Resultado resultado;
    resultado.fin = Resultado::Fin::SIN_PROGRAMA;
    return resultado;
}

Resultado noArranca() {
    Resultado resultado;
    resultado.fin = Resultado::Fin::NO_ARRANCA;
    resultado.porQue = "build/calculadora_rpn: no existe";
    return resultado;
}

// What a Windows program's run gives: its output in the C runtime's text
// mode, and its exit code.
Resultado deWindows(std::string_view salida, std::uint32_t codigo) {
    Resultado resultado = termino(juez::sinRetornosDeWindows(salida));
    juez::anotarCodigoDeWindows(resultado, codigo);
    return resultado;
}

const Veredicto veredictos[] = {
    {"LaSalidaPedida", R"(salida = "1\n\n")", termino("1\n\n"), ""},
    {"AlgoTrasElUltimoSalto", R"(salida = "1\n\n")", termino("1\n\nx"),
     "La diferencia está en la línea 3, columna 1: el ejercicio pide que la salida termine ahí y "
     "el "
     "programa sigue con «x»."},
    {"UnSaltoDeMenos", R"(salida = "1\n\n")", termino("1\n"),
     "La diferencia está en la línea 2, columna 1: el programa ya no escribe nada más y el "
     "ejercicio pide un salto de línea."},
    {"OtroEstado", "salida = \"\"\nestado = 1", termino(""),
     "El programa termina con el estado 0, y el ejercicio pide que termine con el estado 1."},
    {"OtrosErrores",
     "salida = \"\"\n"
     R"(errores = "Error: no.\n")",
     termino("", "Error: sí.\n"),
     "La diferencia está en la línea 1, columna 8: el programa escribe «s» y el ejercicio "
     "pide «n»."},
    {"ErroresDeMas", "salida = \"\"", termino("", "Error.\n"),
     "y el ejercicio pide que no escriba nada en ella."},
    {"UnPrincipioNoEsLaSalida", "salida = \"Hay \"", termino("Hay 4 animales.\n"),
     "el ejercicio pide que la salida termine ahí y el programa sigue con «4»."},
    {"ElPrincipioPedido", "principio = \"Hay \"", termino("Hay 4 animales.\n"), ""},
    {"LaColumnaEnCaracteres", "principio = \"Programa auxiliar 2: ¿cuántos animales quedan?\"",
     termino("Programa auxiliar 2: ¿cuántas animales quedan?\n"),
     "La diferencia está en la línea 1, columna 28: el programa escribe «a» y el ejercicio "
     "pide «o»."},
    {"UnEspacio", "salida = \"a b\"", termino("a  b"),
     "el programa escribe un espacio y el ejercicio pide «b»."},
    {"OtroEstadoDondePideCero", "salida = \"\"", termino("", "", 1),
     "El programa termina con el estado 1, y el ejercicio pide que termine con el estado 0."},
    {"LoTerminaUnaSenal", "salida = \"\"", anormal(),
     "El programa no termina por sí solo: lo detiene la señal 8 (SIGFPE). El ejercicio pide "
     "que termine con el estado 0."},
    {"SinElPrograma", "salida = \"\"", sinPrograma(),
     "No hay ningún programa calculadora_rpn en la lista de programas del proyecto"},
    {"NoSePuedeEjecutar", "salida = \"\"", noArranca(),
     "No se puede ejecutar el programa calculadora_rpn: build/calculadora_rpn: no existe."},
    {"UnaComprobacionQuePasa", "comprobacion = \"pila\"", termino(""), ""},
    {"UnaComprobacionQueNo", "comprobacion = \"pila\"", termino("En la cima queda 0.\n", "", 1),
     "En la cima queda 0."},
    {"UnaComprobacionQueFallaSinDecirNada", "comprobacion = \"pila\"", termino("", "", 1),
     "La comprobación falla: termina con el estado 1 sin escribir por qué."},
    {"ElRetornoDeWindowsAntesDelSalto", R"(salida = "1\n")", deWindows("1\r\n", 0), ""},
    {"UnRetornoSueltoDeWindows", "salida = \"1\"", deWindows("1\r", 0),
     "el ejercicio pide que la salida termine ahí y el programa sigue con un retorno de carro, el "
     "byte "
     "0x0D."},
    {"UnaExcepcionDeWindows", "salida = \"\"", deWindows("", 0xC0000005),
     "lo detiene la excepción de Windows 0xC0000005, la de un acceso a memoria que no es del "
     "programa. El ejercicio pide"},
    {"AbortEnWindows", "salida = \"\"", deWindows("", 3),
     "El programa termina en abort() (en Windows, el estado 3), como cuando nadie captura"},
    {"ElEstado3QuePideEnWindows", "salida = \"\"\nestado = 3", deWindows("", 3), ""},
    // A program's standard error that the judge explains: libstdc++'s words
    // for an uncaught exception, on Linux and on Windows, and
    // UndefinedBehaviorSanitizer's report.
    {"UnaExcepcionQueNadieCaptura", "salida = \"\"",
     termino("",
             "terminate called after throwing an instance of "
             "'excepciones::DivisionPorCero'\n  what():    No puedo dividir por cero.\n",
             3),
     "El programa lanza una excepción, excepciones::DivisionPorCero, cuyo what() es «  No "
     "puedo dividir por cero.», y nadie la captura"},
    {"ComportamientoIndefinido", R"(salida = "0\n")",
     termino("",
             "/src/calculadora/motor_calc.cpp:31:35: runtime error: division of -2147483648 "
             "by -1 cannot be represented in type 'int'\n",
             1),
     "comportamiento indefinido (GLOSARIO.md): una división cuyo cociente no cabe en su tipo, "
     "en calculadora/motor_calc.cpp, línea 31."},
    // How a case's file is read, shown by the run that passes it.
    {"UnTextoLiteral", R"(salida = 'C:\n"')", termino(R"(C:\n")"), ""},
    {"UnTextoLiteralLargo", "salida = '''\nuno\n'dos'''''", termino("uno\n'dos''"), ""},
    {"ClavesEntreComillas", "\"salida\" = \"1\"\n'estado' = 2", termino("1", "", 2), ""},
    {"CrlfEnUnTextoLargo", "salida = \"\"\"\r\nuno\r\ndos \\\r\n  tres\"\"\"\r\n",
     termino("uno\ndos tres"), ""},
};

class Veredictos : public testing::TestWithParam<Veredicto> {};

TEST_P(Veredictos, DiceEnQueSeAparta) {
    // The judge's sources folder, /src: a place is said from the project.
    const std::string dice =
        juez::diferencias(elCaso(GetParam().claves), GetParam().resultado, "/src");
    if (GetParam().dice.empty()) {
        EXPECT_EQ(dice, "");
    } else {
        std::string seguido = dice;  // a paragraph's line ends are spaces to a reader
        std::replace(seguido.begin(), seguido.end(), '\n', ' ');
        EXPECT_NE(seguido.find(GetParam().dice), std::string::npos) << dice;
    }
}

INSTANTIATE_TEST_SUITE_P(Juez, Veredictos, testing::ValuesIn(veredictos), pruebas::porSuNombre);

// The format's rules, each shown by what a case reads as.
TEST(CasosToml, TextosComoLosLeeToml) {
    const Caso caso = elCaso(
        "entrada = \"7 2 \\u0025 f\"\n"
        "salida = \"\"\"\n"  // the line end after the opening quotes does not count
        "a \\\n"             // a backslash at a line's end joins the next
        "    b\n"
        "\"c\"\"\"\"\n"  // a quote just before the closing ones belongs to the text
        "errores = \"\\t\\\"\\\\\"  # a comment\n");
    EXPECT_EQ(caso.entrada, "7 2 % f");
    EXPECT_EQ(caso.salida, "a b\n\"c\"");
    EXPECT_EQ(caso.errores, "\t\"\\");
    EXPECT_EQ(caso.estado, 0);
    EXPECT_EQ(caso.programa, "calculadora_rpn");
    EXPECT_EQ(caso.falta, "algo");
    EXPECT_FALSE(caso.soloElPrincipio);
}

// As a Windows editor saves it: a byte order mark, and CRLF at every line end.
TEST(CasosToml, ConMarcaDeOrdenYCrlfSeLeeIgual) {
    const std::string archivo =
        "programa = \"p\"\nfalta = \"f\"\n[[caso]]  # uno\nnombre = \"A\"\n"
        "salida = \"\"\"\nuno\n\"\"\"\n";
    const std::string deWindows =
        "\xEF\xBB\xBF" + std::regex_replace(archivo, std::regex{"\n"}, "\r\n");
    const Caso caso = juez::leerCasos(deWindows).front();
    EXPECT_EQ(caso.nombre, "A");
    EXPECT_EQ(caso.salida, "uno\n");
}

TEST(CasosToml, ElInicioVaDelanteDeCadaSalida) {
    const auto casos = juez::leerCasos(
        "programa = \"p\"\nfalta = \"f\"\ninicio = \"> \"\n"
        "[[caso]]\nnombre = \"A\"\nsalida = \"1\"\n"
        "[[caso]]\nnombre = \"B\"\nprincipio = \"2\"\nfalta = \"otra\"\n");
    ASSERT_EQ(casos.size(), 2U);
    EXPECT_EQ(casos[0].salida, "> 1");
    EXPECT_EQ(casos[1].salida, "> 2");
    EXPECT_TRUE(casos[1].soloElPrincipio);
    EXPECT_EQ(casos[1].falta, "otra");
}

struct MalEscrito {
    const char* nombre;
    std::string claves;
    std::string error;  // what the error says, beginning with its line
};

void PrintTo(const MalEscrito& caso, std::ostream* os) { *os << caso.nombre; }

const MalEscrito malEscritos[] = {
    {"ClaveDesconocida", "salidaa = \"1\"", "línea 5: salidaa no es una clave de un caso"},
    {"ClaveRepetida", "salida = \"1\"\nsalida = \"2\"", "línea 6: la clave salida está dos veces"},
    {"SalidaYPrincipio", "salida = \"1\"\nprincipio = \"2\"",
     "línea 3: el caso Uno debe pedir su salida entera"},
    {"NiSalidaNiPrincipio", "entrada = \"1\"", "línea 3: el caso Uno debe pedir su salida entera"},
    {"TextoSinCerrar", "salida = \"1", "línea 5: el texto no se cierra en su línea"},
    {"TextoLargoSinCerrar", "salida = \"\"\"1\n", "línea 6: el texto no se cierra"},
    {"EstadoEntreComillas", "salida = \"\"\nestado = \"1\"", "línea 6: estado es un número"},
    {"EscapeQueNoEs", R"(salida = "\q")", R"(línea 5: \q no es un escape)"},
    {"ComprobacionConPrograma", "comprobacion = \"pila\"\nprograma = \"x\"",
     "línea 3: el caso Uno es una comprobación, y no lleva programa"},
    {"DosCosasEnUnaLinea", "salida = \"1\" estado = 0", "línea 5: sobra algo tras el valor"},
    {"NoEsUtf8", "salida = \"\"\nerrores = \"\xFA\"", "línea 6: el byte 0xFA no es de UTF-8"},
    {"EstadoDe256", "salida = \"\"\nestado = 256",
     "línea 6: estado es un estado de salida: un número de 0 a 255"},
    {"EstadoNegativo", "salida = \"\"\nestado = -1", "línea 6: estado es un estado de salida"},
    {"EstadoEnHexadecimal", "salida = \"\"\nestado = 0x1",
     "línea 6: un número se escribe en decimal"},
    {"ClaveConPuntos", "salida.x = \"1\"", "línea 5: una clave con puntos"},
};

class CasosMalEscritos : public testing::TestWithParam<MalEscrito> {};

TEST_P(CasosMalEscritos, DicenDondeYPorQue) {
    try {
        elCaso(GetParam().claves);
        ADD_FAILURE() << "read without an error";
    } catch (const juez::CasosMalEscritos& error) {
        EXPECT_TRUE(std::string_view{error.what()}.starts_with(GetParam().error)) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Juez, CasosMalEscritos, testing::ValuesIn(malEscritos),
                         pruebas::porSuNombre);

std::string leer(const std::filesystem::path& ruta) {
    std::ifstream archivo{ruta, std::ios::binary};
    std::ostringstream contenido;
    contenido << archivo.rdbuf();
    return contenido.str();
}

// Every exercise of the track: its cases read, and every file that a
// "what is missing" names exists, or is one its solution adds.
TEST(Pista, CadaFaltaNombraArchivosQueExisten) {
    namespace fs = std::filesystem;
    const fs::path fuentes{EJEMPLOS_FUENTES};
    const std::regex archivo{R"((?:[a-z_]+/)*(?:[a-z_0-9]+\.(?:hpp|cpp)|CMakeLists\.txt))"};
    bool alguno = false;
    for (const fs::directory_entry& carpeta : fs::directory_iterator{fuentes / "ejercicios"}) {
        const std::string nombre = carpeta.path().filename().string();
        if (!std::regex_match(nombre, std::regex{"[0-9][0-9]-.+"})) {
            continue;  // the judge's folder
        }
        alguno = true;
        ASSERT_TRUE(fs::exists(carpeta.path() / "casos.toml")) << carpeta.path();
        const std::string parche = leer(carpeta.path() / "solucion.patch");
        EXPECT_FALSE(parche.empty()) << carpeta.path();
        EXPECT_TRUE(fs::exists(carpeta.path() / "enunciado.md")) << carpeta.path();
        EXPECT_TRUE(fs::exists(carpeta.path() / "pistas.md")) << carpeta.path();
        for (const Caso& caso : juez::leerCasos(leer(carpeta.path() / "casos.toml"))) {
            for (std::sregex_iterator i{caso.falta.begin(), caso.falta.end(), archivo}, fin;
                 i != fin; ++i) {
                const std::string nombrado = i->str();
                EXPECT_TRUE(fs::exists(fuentes / nombrado) ||
                            parche.find("--- /dev/null\n+++ b/" + nombrado + "\n") !=
                                std::string::npos)
                    << carpeta.path().filename() << ", caso " << caso.nombre << ": " << nombrado;
            }
        }
    }
    EXPECT_TRUE(alguno);
}

}  // namespace
