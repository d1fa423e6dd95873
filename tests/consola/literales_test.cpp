// What a program writes must be something code page 850 can show: the edge
// writes any other character as '?'. So the programs' string literals, in
// the lessons' folders and the edge's own, are read here, and each
// character that code page 850 lacks fails the test by file and line.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "consola/texto.hpp"

namespace {

namespace fs = std::filesystem;

// A character of a literal that no program can write as it is: its line,
// and its code point, or nothing for bytes that are not UTF-8.
struct Falta {
    int linea;
    std::optional<char32_t> codigo;
};

std::uint8_t byte(std::string_view texto, std::size_t i) {
    return static_cast<std::uint8_t>(texto[i]);
}

// The character at texto[i], which i then passes; nothing where the bytes
// are not UTF-8, and i passes only the first.
std::optional<char32_t> leerUtf8(std::string_view texto, std::size_t& i) {
    const std::uint8_t primero = byte(texto, i++);
    const std::size_t siguen = primero < 0xC2 ? 0 : primero < 0xE0 ? 1 : primero < 0xF0 ? 2 : 3;
    if (primero < 0xC2 || primero > 0xF4 || i + siguen > texto.size()) {
        return std::nullopt;
    }
    char32_t codigo = primero & (0x3FU >> siguen);
    for (std::size_t k = 0; k < siguen; ++k) {
        if ((byte(texto, i + k) & 0xC0U) != 0x80) {
            return std::nullopt;
        }
        codigo = (codigo << 6U) | (byte(texto, i + k) & 0x3FU);
    }
    i += siguen;
    return codigo;
}

// The characters of the string literals of a C++ source that code page 850
// lacks. Comments and character literals are passed over; an escape is
// ASCII in the source, and the compiler says what it is.
std::vector<Falta> faltas(std::string_view fuente) {
    std::vector<Falta> halladas;
    int linea = 1;
    char dentro = '\0';  // '"' or '\'' inside a literal, '/' or '*' inside a comment
    for (std::size_t i = 0; i < fuente.size();) {
        const char c = fuente[i];
        const char siguiente = i + 1 < fuente.size() ? fuente[i + 1] : '\0';
        if (c == '\n') {
            ++linea;
            dentro = dentro == '/' ? '\0' : dentro;
            ++i;
        } else if (dentro == '\0' && c == '/' && (siguiente == '/' || siguiente == '*')) {
            dentro = siguiente;
            i += 2;
        } else if (dentro == '*' && c == '*' && siguiente == '/') {
            dentro = '\0';
            i += 2;
        } else if ((c == '"' || c == '\'') && (dentro == '\0' || dentro == c)) {
            dentro = dentro == '\0' ? c : '\0';
            ++i;
        } else if ((dentro == '"' || dentro == '\'') && c == '\\') {
            i += 2;
        } else if (dentro == '"' && byte(fuente, i) >= 0x80) {
            const std::optional<char32_t> codigo = leerUtf8(fuente, i);
            if (!codigo || consola::enCp850(*codigo) == consola::sustituto) {
                halladas.push_back({linea, codigo});
            }
        } else {
            ++i;
        }
    }
    return halladas;
}

std::string comoTexto(const Falta& falta) {
    if (!falta.codigo) {
        return "bytes that are not UTF-8 (the file's encoding is not UTF-8?)";
    }
    std::ostringstream texto;
    texto << "U+" << std::hex << std::uppercase << static_cast<std::uint32_t>(*falta.codigo)
          << ", which code page 850 lacks";
    return texto.str();
}

TEST(Literales, SeHallanLosCaracteresQueLaConsolaNoTiene) {
    const std::vector<Falta> halladas = faltas(
        "// Un comentario… no cuenta\n"
        "salida << \"¿Año?\\\"\" << '\\'' << \"10 €\";\n"
        "/* ni 2 * \"3…\" */ salida << \"Cargando…\" \"a\xE1\";\n");
    ASSERT_EQ(halladas.size(), 3U);
    EXPECT_EQ(halladas[0].linea, 2);
    EXPECT_EQ(halladas[0].codigo, U'\u20AC');
    EXPECT_EQ(halladas[1].linea, 3);
    EXPECT_EQ(halladas[1].codigo, U'\u2026');
    EXPECT_EQ(halladas[2].linea, 3);
    EXPECT_EQ(halladas[2].codigo, std::nullopt);
}

TEST(Literales, LosProgramasSoloEscribenCaracteresDeLaPaginaDeCodigos850) {
    const fs::path fuentes{EJEMPLOS_FUENTES};
    for (const char* carpeta : {"calculadora", "excepciones", "estaticos", "consola"}) {
        for (const fs::directory_entry& archivo : fs::directory_iterator{fuentes / carpeta}) {
            const std::string extension = archivo.path().extension().string();
            if (extension != ".cpp" && extension != ".hpp") {
                continue;
            }
            std::ifstream entrada{archivo.path(), std::ios::binary};
            const std::string fuente{std::istreambuf_iterator<char>{entrada}, {}};
            for (const Falta& falta : faltas(fuente)) {
                ADD_FAILURE() << carpeta << "/" << archivo.path().filename().string() << ":"
                              << falta.linea << ": a literal holds " << comoTexto(falta)
                              << "; the console would show '?' in its place.";
            }
        }
    }
}

}  // namespace
