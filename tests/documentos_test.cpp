// The two READMEs, in English and in Spanish, give the same commands: the
// lines of their shell blocks, in order, without their comments. Only the
// words around them are each language's. And a command of theirs that CI
// runs comes after lines that install every package CI installs for it, so
// that it works on a fresh Debian. And no text a learner reads uses a word
// that GLOSARIO.md refuses.

#include <gtest/gtest.h>

#include <cctype>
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

// The list under GLOSARIO.md's "Palabras que no se usan": one "- " line each.
std::vector<std::string> rechazadas(const std::string& glosario) {
    std::vector<std::string> halladas;
    std::istringstream lineas{glosario};
    bool dentro = false;
    for (std::string linea; std::getline(lineas, linea);) {
        if (linea.starts_with("## ")) {
            dentro = linea == "## Palabras que no se usan";
        } else if (dentro && linea.starts_with("- ")) {
            halladas.push_back(linea.substr(2));
        }
    }
    return halladas;
}

// Lower case, and every run of spaces and line ends one space, so that a
// phrase is found across a paragraph's line breaks. Accented letters are left
// as they are: the list writes them in lower case.
std::string normalizado(std::string_view texto) {
    std::string hecho;
    for (const char c : texto) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isspace(byte) != 0) {
            if (!hecho.empty() && hecho.back() != ' ') {
                hecho += ' ';
            }
        } else {
            hecho += static_cast<char>(std::tolower(byte));
        }
    }
    return hecho;
}

// A letter, to tell a word from a part of one ("coger" in "escoger"); every
// byte of a UTF-8 sequence counts as one, since Spanish letters are the only
// ones the texts hold beyond ASCII.
bool esLetra(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) != 0 || byte >= 0x80;
}

bool contieneLaPalabra(const std::string& texto, const std::string& palabra) {
    for (std::size_t en = texto.find(palabra); en != std::string::npos;
         en = texto.find(palabra, en + 1)) {
        const std::size_t fin = en + palabra.size();
        if ((en == 0 || !esLetra(texto[en - 1])) && (fin == texto.size() || !esLetra(texto[fin]))) {
            return true;
        }
    }
    return false;
}

TEST(Documentos, NingunTextoDeQuienAprendeUsaUnaPalabraQueElGlosarioRechaza) {
    const std::vector<std::string> prohibidas = rechazadas(pruebas::documento("GLOSARIO.md"));
    ASSERT_FALSE(prohibidas.empty()) << "GLOSARIO.md lists no refused word";
    for (const std::string& nombre : pruebas::textosDeQuienAprende()) {
        const std::string texto = normalizado(pruebas::documento(nombre));
        ASSERT_FALSE(texto.empty()) << nombre << " is missing";
        for (const std::string& palabra : prohibidas) {
            EXPECT_FALSE(contieneLaPalabra(texto, normalizado(palabra)))
                << nombre << " uses \"" << palabra << "\", which GLOSARIO.md refuses";
        }
    }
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
