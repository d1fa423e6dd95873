#include "consola/texto.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using consola::literales::operator""_consola;
using namespace std::string_view_literals;

TEST(TextoConsola, EscribeLosCaracteresEspanolesComoBytesDeCp850) {
    EXPECT_EQ("áéóúñ¿¡"_consola, "\xA0\x82\xA2\xA3\xA4\xA8\xAD"sv);
    EXPECT_EQ("ÁÉÍÓÚÑÜü"_consola, "\xB5\x90\xD6\xE0\xE9\xA5\x9A\x81"sv);
}

TEST(TextoConsola, DejaElAsciiComoEsta) {
    EXPECT_EQ("Hay 4 animales.\n"_consola, "Hay 4 animales.\n"sv);
    EXPECT_EQ(""_consola, ""sv);
}

TEST(TextoConsola, CadaCaracterOcupaUnByte) {
    EXPECT_EQ("\n\n¿Una vez más? (s/n)> "_consola, "\n\n\xA8Una vez m\xA0s? (s/n)> "sv);
    EXPECT_EQ("Borrando a uno de "_consola.size() + " años. "_consola.size(), 25U);
}

// Converted while compiling: the text is a constant.
static_assert("Error: el número es demasiado grande"_consola.size() == 36);

}  // namespace
