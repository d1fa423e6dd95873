// The judge's report: every exercise judged whatever the learner's order,
// as JSON whose strings keep UTF-8 and escape what JSON cannot hold raw.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apoyo/casos.hpp"
#include "ejercicios/juez/informe.hpp"

namespace {

using juez::Ejercicio;
using juez::Juzgado;

// One row of the escaping table: a raw text and the whole JSON literal expected for it,
// surrounding quotes included.
struct Escape {
    const char* nombre;
    std::string texto;
    std::string json;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Escape;
// a failing row is then shown by its name rather than as a dump of bytes.
void PrintTo(const Escape& escape, std::ostream* os) { *os << escape.nombre; }

class EnJson : public testing::TestWithParam<Escape> {};

TEST_P(EnJson, EscapaLoQueJsonNoAdmiteTalCual) {
    EXPECT_EQ(juez::enJson(GetParam().texto), GetParam().json);
}

// The control and null rows give their length of 3 explicitly: built from the bare literal, "a\0b"
// would end at its null and test only "a". Byte 0x7F is expected escaped as well, though JSON
// would admit it raw.
INSTANTIATE_TEST_SUITE_P(Textos, EnJson,
                         testing::Values(Escape{"Comillas", "di \"hola\"", R"("di \"hola\"")"},
                                         Escape{"Barra", R"(C:\juez)", R"("C:\\juez")"},
                                         Escape{"SaltosYTabuladores", "a\nb\tc\r",
                                                R"("a\nb\tc\r")"},
                                         Escape{"OtrosDeControl", std::string{"\x01\x1f\x7f", 3},
                                                R"("\u0001\u001f\u007f")"},
                                         Escape{"Nulo", std::string{"a\0b", 3}, R"("a\u0000b")"},
                                         Escape{"Utf8TalCual", "años → ñ", "\"años → ñ\""}),
                         pruebas::porSuNombre);

// Three exercises whose one case each fails or passes as the row says.
class Informe : public testing::Test {
protected:
    Informe() {
        // Only the folder carries a number, so the "numero" that the tests expect, such as "01",
        // has to come from the folder's name.
        for (const char* carpeta : {"01-uno", "02-dos", "03-tres"}) {
            juez::Caso caso;
            caso.nombre = std::string{"Caso de "} + carpeta;
            // The quotes are there so that the report has to escape this field too.
            caso.falta = "Falta la \"línea\".";
            ejercicios.push_back({.carpeta = carpeta, .titulo = "título", .casos = {caso}});
        }
    }

    // Done or not, each exercise in its order.
    std::string de(const std::vector<bool>& hechos) {
        std::vector<Juzgado> juzgados;
        for (std::size_t i = 0; i < hechos.size(); ++i) {
            std::optional<juez::Fallo> fallo;
            if (!hechos[i]) {
                // Points into ejercicios, which does not change after the constructor, so the
                // pointer holds while the report is written. hechos may have three entries at
                // most, one for each exercise.
                fallo = juez::Fallo{.caso = &ejercicios[i].casos.front(), .enQue = "La línea 1"};
            }
            // Done means neither a fallo nor an error.
            juzgados.push_back({.ejercicio = &ejercicios[i], .fallo = fallo, .error = ""});
        }
        return juez::informe(juzgados);
    }

    [[nodiscard]] const Ejercicio* primero() const { return &ejercicios.front(); }

private:
    std::vector<Ejercicio> ejercicios;
};

TEST_F(Informe, EnOrden) {
    // seguidos counts the done exercises before the first that is not: here 01 and 02, so it
    // equals hechos.
    EXPECT_EQ(de({true, true, false}),
              R"({"hechos": 2, "seguidos": 2, "total": 3, "ejercicios": [
    {"numero": "01", "carpeta": "01-uno", "titulo": "título", "hecho": true},
    {"numero": "02", "carpeta": "02-dos", "titulo": "título", "hecho": true},
    {"numero": "03", "carpeta": "03-tres", "titulo": "título", "hecho": false, "caso": "Caso de 03-tres", "enQue": "La línea 1", "falta": "Falta la \"línea\"."}
  ]}
)");
}

// A later one done after one that is not shows as done, and counts.
TEST_F(Informe, FueraDeOrden) {
    // 01 and 03 make hechos 2, but the run stops at 02, so seguidos is 1.
    EXPECT_EQ(de({true, false, true}),
              R"({"hechos": 2, "seguidos": 1, "total": 3, "ejercicios": [
    {"numero": "01", "carpeta": "01-uno", "titulo": "título", "hecho": true},
    {"numero": "02", "carpeta": "02-dos", "titulo": "título", "hecho": false, "caso": "Caso de 02-dos", "enQue": "La línea 1", "falta": "Falta la \"línea\"."},
    {"numero": "03", "carpeta": "03-tres", "titulo": "título", "hecho": true}
  ]}
)");
}

TEST_F(Informe, UnoQueNoSePudoLeerDicePorQue) {
    // No fallo, yet not done: the error alone decides it, and takes the place of caso, enQue and
    // falta. total is 1 because it counts the entries passed, not the fixture's three exercises.
    const std::vector<Juzgado> juzgados{
        {.ejercicio = primero(), .fallo = std::nullopt, .error = "Mal escrito.\n"}};
    EXPECT_EQ(juez::informe(juzgados), R"({"hechos": 0, "seguidos": 0, "total": 1, "ejercicios": [
    {"numero": "01", "carpeta": "01-uno", "titulo": "título", "hecho": false, "error": "Mal escrito.\n"}
  ]}
)");
}

}  // namespace
