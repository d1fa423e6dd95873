// The judge on the project as it is, which is a learner's first run: nothing
// done yet, and exercise 01's verdict, byte for byte as README.es.md shows
// it (the plain block that opens with "Hechos: 0 de").

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "apoyo/documentos.hpp"
#include "apoyo/proceso.hpp"
#include "apoyo/texto_esperado.hpp"

namespace {

TEST(Juez, ElPrimerVeredictoEsElQueMuestraReadmeEs) {
    const auto bloques = pruebas::bloques(pruebas::documento("README.es.md"));
    const auto muestra = std::find_if(bloques.begin(), bloques.end(), [](const auto& bloque) {
        return bloque.lenguaje.empty() && bloque.texto.starts_with("Hechos: 0 de");
    });
    ASSERT_NE(muestra, bloques.end()) << "README.es.md shows no verdict of the judge";
    const pruebas::Resultado resultado = pruebas::ejecutar({JUEZ}, "");
    EXPECT_PRED_FORMAT2(pruebas::mismosBytes, resultado.salida, pruebas::enConsola(muestra->texto));
    EXPECT_EQ(resultado.errores, "");
    EXPECT_EQ(resultado.estado, 1);
}

}  // namespace
