// The two READMEs, in English and in Spanish, give the same commands: the
// lines of their shell blocks, in order, without their comments. Only the
// words around them are each language's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apoyo/documentos.hpp"

namespace {

// The commands of a Markdown text's shell blocks, without comments or blank lines.
std::vector<std::string> ordenes(const std::string& markdown) {
    std::vector<std::string> halladas;
    for (const pruebas::Bloque& bloque : pruebas::bloques(markdown)) {
        if (bloque.lenguaje != "sh") {
            continue;
        }
        std::string_view resto = bloque.texto;
        while (!resto.empty()) {
            std::string linea{resto.substr(0, resto.find('\n'))};
            resto.remove_prefix(std::min(resto.size(), linea.size() + 1));
            if (const std::size_t comentario = linea.find(" #"); comentario != std::string::npos) {
                linea.erase(comentario);
            }
            linea.erase(linea.find_last_not_of(' ') + 1);
            if (!linea.empty() && !linea.starts_with("#")) {
                halladas.push_back(linea);
            }
        }
    }
    return halladas;
}

TEST(Documentos, LosDosReadmeDanLasMismasOrdenes) {
    const std::vector<std::string> enIngles = ordenes(pruebas::documento("README.md"));
    const std::vector<std::string> enEspanol = ordenes(pruebas::documento("README.es.md"));
    ASSERT_FALSE(enIngles.empty()) << "README.md has no shell block";
    EXPECT_EQ(enIngles, enEspanol)
        << "the shell blocks of README.md and README.es.md must hold the same commands, in the "
           "same order";
}

TEST(Documentos, CadaReadmeEnlazaElOtroEnSuPrimeraLinea) {
    const std::string ingles = pruebas::documento("README.md");
    const std::string espanol = pruebas::documento("README.es.md");
    EXPECT_NE(ingles.substr(0, ingles.find('\n')).find("(README.es.md)"), std::string::npos);
    EXPECT_NE(espanol.substr(0, espanol.find('\n')).find("(README.md)"), std::string::npos);
}

}  // namespace
