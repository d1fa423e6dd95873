// Every session that a README shows, run at a terminal as a person would
// type it: the screen must be the session, byte for byte.
//
// A session is a ```text block, and it opens with its program's first line
// (the table inicios below); a block that is not a session is fenced as a
// plain ```. What follows a program's prompt on the same line is what the
// person typed, and a session that ends with the pause's request ends with a
// key.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>

#include "apoyo/casos.hpp"
#include "apoyo/documentos.hpp"
#include "apoyo/terminal.hpp"
#include "apoyo/texto_esperado.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::Programa;

struct Inicio {
    std::string_view primeraLinea;
    Programa programa;
};

const std::array<Inicio, 4> inicios{{
    {"Ejercicio 14: ejemplo de calculadora RPN.\n", Programa::CALCULADORA_RPN},
    {"Programa auxiliar 3: manejo de excepciones.\n", Programa::DIVISION_EXCEPCIONES},
    {"Programa auxiliar 1: métodos estáticos (1).\n", Programa::ESTATICOS1},
    {"Programa auxiliar 2: métodos estáticos.\n", Programa::ESTATICOS2},
}};

// Where a program waits for a line, as its sessions show it.
const std::array<std::string_view, 3> prompts{"> ", "en blanco: ", "(s/n)> "};

constexpr std::string_view peticionTecla = "Pulse una tecla para continuar...\n";

struct Sesion {
    std::string nombre;  // the document, and which of its sessions: README_md_1
    std::string documento;
    int linea;
    Programa programa;
    std::string texto;
};

// A ```text block that opens with no program's first line.
struct Extravio {
    std::string documento;
    int linea;
    std::string primeraLinea;
};

const Inicio* inicioDe(const pruebas::Bloque& bloque) {
    for (const Inicio& inicio : inicios) {
        if (bloque.texto.starts_with(inicio.primeraLinea)) {
            return &inicio;
        }
    }
    return nullptr;
}

// Every ```text block of the READMEs, as a session or as a stray block.
template <typename Hacer>
void recorrer(Hacer hacer) {
    for (const std::string documento : {"README.md", "README.es.md"}) {
        int cuantas = 0;
        for (const pruebas::Bloque& bloque : pruebas::bloques(pruebas::documento(documento))) {
            if (bloque.lenguaje == "text") {
                hacer(documento, bloque, inicioDe(bloque), cuantas);
            }
        }
    }
}

void PrintTo(const Sesion& sesion, std::ostream* os) {
    *os << sesion.documento << ", line " << sesion.linea;
}

std::vector<Sesion> sesiones() {
    std::vector<Sesion> halladas;
    recorrer([&](const std::string& documento, const pruebas::Bloque& bloque, const Inicio* inicio,
                 int& cuantas) {
        if (inicio != nullptr) {
            std::string nombre = documento + "_" + std::to_string(++cuantas);
            std::replace(nombre.begin(), nombre.end(), '.', '_');
            halladas.push_back({nombre, documento, bloque.linea, inicio->programa, bloque.texto});
        }
    });
    return halladas;
}

// Where, in a line of a session, what was typed begins; npos if nothing was.
std::size_t tecleadoEn(std::string_view linea) {
    for (const std::string_view prompt : prompts) {
        const std::size_t donde = linea.find(prompt);
        if (donde != std::string_view::npos && donde + prompt.size() + 1 < linea.size()) {
            return donde + prompt.size();
        }
    }
    return std::string_view::npos;
}

class Sesiones : public testing::TestWithParam<Sesion> {};

TEST_P(Sesiones, SonLasDelPrograma) {
    if (const char* porQue = pruebas::sinTerminal()) {
        GTEST_SKIP() << porQue;
    }
    const Sesion& sesion = GetParam();
    pruebas::TerminalDePrueba terminal;
    terminal.lanzar(pruebas::orden(sesion.programa));
    std::string visto;  // what the screen must hold by now
    std::string_view resto = sesion.texto;
    while (!resto.empty()) {
        const std::string_view linea = resto.substr(0, resto.find('\n') + 1);
        resto.remove_prefix(linea.size());
        const std::size_t tecleado = tecleadoEn(linea);
        if (tecleado == std::string_view::npos) {
            visto += linea;
            continue;
        }
        visto += linea.substr(0, tecleado);
        ASSERT_TRUE(terminal.esperarTexto(pruebas::enTerminal(visto)));
        terminal.teclear(linea.substr(tecleado));
        visto += linea.substr(tecleado);
    }
    if (visto.ends_with(peticionTecla)) {
        ASSERT_TRUE(terminal.esperarTexto(pruebas::enTerminal(visto.substr(0, visto.size() - 1))));
        terminal.teclear("x");
    }
    const int estado = terminal.esperarFin();
    terminal.leerDurante(100);
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, terminal.leido(), pruebas::enTerminal(visto))
        << sesion.documento << " shows, from its line " << sesion.linea
        << ", a session that the program does not write";
    EXPECT_TRUE(WIFEXITED(estado)) << estado;
}

INSTANTIATE_TEST_SUITE_P(Readme, Sesiones, testing::ValuesIn(sesiones()), pruebas::porSuNombre);

TEST(Sesiones, CadaBloqueDeTextoEsUnaSesion) {
    EXPECT_FALSE(sesiones().empty()) << "no ```text block of the READMEs is a session";
    recorrer([](const std::string& documento, const pruebas::Bloque& bloque, const Inicio* inicio,
                int& /*cuantas*/) {
        EXPECT_NE(inicio, nullptr)
            << "the ```text block of " << documento << " at line " << bloque.linea
            << " opens with no program's first line: \""
            << bloque.texto.substr(0, bloque.texto.find('\n'))
            << "\". A session opens with its program's first line, as the table inicios in "
               "tests/e2e/sesiones_e2e_test.cpp has it; a block that is no session is fenced "
               "as a plain ```.";
    });
}

}  // namespace
