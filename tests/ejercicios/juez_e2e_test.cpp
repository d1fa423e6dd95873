// The judge on the project as it is, which is a learner's first run: nothing
// done yet, and exercise 01's verdict, byte for byte as README.es.md shows
// it (the plain block that opens with "Hechos: 0 de"); and judges at once.

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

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

// Judges at once on the same build, as --vigilar in one terminal and juez 03
// in another: each gives the verdict it gives alone, its runs' files its own.
TEST(Juez, VariosALaVezDanCadaUnoElVeredictoDeUnoSolo) {
    const pruebas::Resultado solo = pruebas::ejecutar({JUEZ, "01"}, "");
    ASSERT_NE(solo.salida, "");
    constexpr std::size_t jueces = 16;
    std::vector<pruebas::Resultado> resultados(8 * jueces);
    for (std::size_t ronda = 0; ronda < resultados.size(); ronda += jueces) {
        std::vector<std::thread> aLaVez;
        for (std::size_t i = ronda; i < ronda + jueces; ++i) {
            aLaVez.emplace_back([&resultados, i] {
                resultados[i] = pruebas::ejecutar({JUEZ, "01"}, "");
            });
        }
        for (std::thread& juez : aLaVez) {
            juez.join();
        }
    }
    for (const pruebas::Resultado& resultado : resultados) {
        EXPECT_EQ(resultado.salida, solo.salida);
        EXPECT_EQ(resultado.estado, solo.estado);
    }
}

}  // namespace
