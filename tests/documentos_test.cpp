// The two READMEs, in English and in Spanish, give the same commands: the
// lines of their shell blocks, in order, without their comments. Only the
// words around them are each language's. And a command of theirs that CI
// runs comes after lines that install every package CI installs for it, so
// that it works on a fresh Debian.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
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

std::vector<std::string> palabras(const std::string& linea) {
    std::istringstream flujo{linea};
    std::vector<std::string> halladas;
    for (std::string palabra; flujo >> palabra;) {
        halladas.push_back(palabra);
    }
    return halladas;
}

// The packages that a command's apt-get install names, its options left out.
std::vector<std::string> instalados(const std::string& orden) {
    std::vector<std::string> paquetes;
    bool tras = false;
    for (const std::string& palabra : palabras(orden)) {
        if (palabra == "&&" || palabra == "||" || palabra == ";") {
            tras = false;
        } else if (tras && !palabra.starts_with("-")) {
            paquetes.push_back(palabra);
        }
        tras = tras || palabra == "install";
    }
    return paquetes;
}

// What .ci/run installs just before its line i: the packages of the
// "necesita" lines right above it, through comments and blank lines.
std::vector<std::string> necesitados(const std::vector<std::string>& guion, std::size_t i) {
    std::vector<std::string> paquetes;
    while (i-- > 0) {
        const std::string& linea = guion[i];
        const std::size_t necesita = linea.find("necesita ");
        if (necesita != std::string::npos) {
            for (const std::string& paquete : palabras(linea.substr(necesita + 9))) {
                paquetes.push_back(paquete);
            }
        } else if (!linea.empty() && !linea.starts_with("#")) {
            break;
        }
    }
    return paquetes;
}

TEST(Documentos, CadaOrdenDeCiVieneTrasLosPaquetesQueCiLeInstala) {
    std::vector<std::string> guion;
    std::istringstream lineas{pruebas::documento(".ci/run")};
    for (std::string linea; std::getline(lineas, linea);) {
        guion.push_back(linea);
    }
    std::set<std::string> hastaAqui;
    int halladas = 0;
    for (const std::string& orden : ordenes(pruebas::documento("README.md"))) {
        for (const std::string& paquete : instalados(orden)) {
            hastaAqui.insert(paquete);
        }
        for (std::size_t i = 0; i < guion.size(); ++i) {
            if (guion[i] != orden && !guion[i].starts_with(orden + " ")) {
                continue;
            }
            ++halladas;
            for (const std::string& paquete : necesitados(guion, i)) {
                EXPECT_TRUE(hastaAqui.contains(paquete))
                    << "README.md runs " << orden << " before it installs " << paquete
                    << ", which .ci/run installs for it";
            }
        }
    }
    EXPECT_GT(halladas, 0) << "no command of README.md is one that .ci/run runs";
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
