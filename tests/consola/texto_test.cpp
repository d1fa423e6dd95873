#include "consola/texto.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using consola::Codificacion;
using consola::literales::operator""_consola;
using namespace std::string_view_literals;

constexpr bool enCp850 = consola::codificacion == Codificacion::cp850;

TEST(TextoConsola, EscribeLosCaracteresEspanolesEnLaCodificacionDeLaConsola) {
    if (enCp850) {
        EXPECT_EQ("áéóúñ¿¡"_consola, "\xA0\x82\xA2\xA3\xA4\xA8\xAD"sv);
        EXPECT_EQ("ÁÉÍÓÚÑÜü"_consola, "\xB5\x90\xD6\xE0\xE9\xA5\x9A\x81"sv);
        EXPECT_EQ("\n\n¿Una vez más? (s/n)> "_consola, "\n\n\xA8Una vez m\xA0s? (s/n)> "sv);
    } else {
        EXPECT_EQ("áéóúñ¿¡"_consola, "\xC3\xA1\xC3\xA9\xC3\xB3\xC3\xBA\xC3\xB1\xC2\xBF\xC2\xA1"sv);
        EXPECT_EQ("\n\n¿Una vez más? (s/n)> "_consola, "\n\n\xC2\xBFUna vez m\xC3\xA1s? (s/n)> "sv);
    }
}

TEST(TextoConsola, DejaElAsciiComoEsta) {
    EXPECT_EQ("Hay 4 animales.\n"_consola, "Hay 4 animales.\n"sv);
    EXPECT_EQ(""_consola, ""sv);
}

// Converted while compiling: the text is a constant, one byte a character
// in code page 850.
static_assert("Error: el número es demasiado grande"_consola.size() == (enCp850 ? 36 : 37));

}  // namespace
