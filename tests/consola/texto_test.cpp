/*
 * Checks the conversion of UTF-8 text to the bytes the build's console expects, comparing against
 * literal byte strings. One compile-time flag decides which expectation applies: single code page
 * 850 bytes, or the UTF-8 text unchanged. Spanish phrases, whole character tables and plain ASCII
 * go through the converter, and the test helpers' own conversion is held to the same tables.
 */
#include "consola/texto.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <ios>
#include <string>
#include <string_view>

#include "apoyo/texto_esperado.hpp"

namespace {

using consola::aLaConsola;
using consola::Codificacion;
using namespace std::string_view_literals;

constexpr bool enCp850 = consola::codificacion == Codificacion::CP850;

TEST(TextoConsola, EscribeLosCaracteresEspanolesEnLaCodificacionDeLaConsola) {
    // An ordinary if, so both branches must compile in each build though only one runs.
    if (enCp850) {
        EXPECT_EQ(aLaConsola("áéóúñ¿¡"), "\xA0\x82\xA2\xA3\xA4\xA8\xAD"sv);
        EXPECT_EQ(aLaConsola("ÁÉÍÓÚÑÜü"), "\xB5\x90\xD6\xE0\xE9\xA5\x9A\x81"sv);
        EXPECT_EQ(aLaConsola("\n\n¿Una vez más? (s/n)> "), "\n\n\xA8Una vez m\xA0s? (s/n)> "sv);
    } else {
        EXPECT_EQ(aLaConsola("áéóúñ¿¡"),
                  "\xC3\xA1\xC3\xA9\xC3\xB3\xC3\xBA\xC3\xB1\xC2\xBF\xC2\xA1"sv);
        EXPECT_EQ(aLaConsola("\n\n¿Una vez más? (s/n)> "),
                  "\n\n\xC2\xBFUna vez m\xC3\xA1s? (s/n)> "sv);
    }
}

// Every character that code page 850 shares with Latin-1, U+00A0 to U+00FF,
// sixteen a line (U+00A0 and U+00AD are invisible, so escaped), and the bytes
// code page 850 gives them, from its published table.
constexpr std::string_view latin1 =
    "\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯"
    "°±²³´µ¶·¸¹º»¼½¾¿"
    "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏ"
    "ÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
    "àáâãäåæçèéêëìíîï"
    "ðñòóôõö÷øùúûüýþÿ"sv;
// Position carries the mapping: byte i belongs to U+00A0 + i, so both tables must keep the same
// order. For example, byte 1, \xAD, is for U+00A1, the sign ¡.
constexpr std::string_view latin1EnCp850 =
    "\xFF\xAD\xBD\x9C\xCF\xBE\xDD\xF5\xF9\xB8\xA6\xAE\xAA\xF0\xA9\xEE"
    "\xF8\xF1\xFD\xFC\xEF\xE6\xF4\xFA\xF7\xFB\xA7\xAF\xAC\xAB\xF3\xA8"
    "\xB7\xB5\xB6\xC7\x8E\x8F\x92\x80\xD4\x90\xD2\xD3\xDE\xD6\xD7\xD8"
    "\xD1\xA5\xE3\xE0\xE2\xE5\x99\x9E\x9D\xEB\xE9\xEA\x9A\xED\xE8\xE1"
    "\x85\xA0\x83\xC6\x84\x86\x91\x87\x8A\x82\x88\x89\x8D\xA1\x8C\x8B"
    "\xD0\xA4\x95\xA2\x93\xE4\x94\xF6\x9B\x97\xA3\x96\x81\xEC\xE7\x98"sv;

TEST(TextoConsola, CadaCaracterDeLatin1TieneSuByte) {
    const std::string latin1EnConsola = aLaConsola(latin1);
    // In UTF-8 these 96 characters take two bytes each, 192 in all, so the byte-by-byte comparison
    // below would not line up.
    if (!enCp850) {
        EXPECT_EQ(latin1EnConsola, latin1);
        return;
    }
    // Stops the test on a length mismatch, since the loop indexes both strings by the same i.
    ASSERT_EQ(latin1EnConsola.size(), latin1EnCp850.size());
    for (std::size_t i = 0; i < latin1EnCp850.size(); ++i) {
        EXPECT_EQ(latin1EnConsola[i], latin1EnCp850[i]) << "U+00" << std::hex << 0xA0 + i;
    }
}

// And the characters of code page 850 beyond Latin-1, from the same table.
TEST(TextoConsola, LosCaracteresMasAllaDeLatin1TienenSuByte) {
    const std::string otros = aLaConsola("ıƒ‗─│┌┐└┘├┤┬┴┼═║╔╗╚╝╠╣╦╩╬▀▄█░▒▓■");
    // The first argument is expected in a code page 850 build, the second in a UTF-8 one.
    EXPECT_EQ(otros, pruebas::segunCodificacion(
                         "\xD5\x9F\xF2\xC4\xB3\xDA\xBF\xC0\xD9\xC3\xB4\xC2\xC1\xC5\xCD\xBA"
                         "\xC9\xBB\xC8\xBC\xCC\xB9\xCB\xCA\xCE\xDF\xDC\xDB\xB0\xB1\xB2\xFE",
                         "ıƒ‗─│┌┐└┘├┤┬┴┼═║╔╗╚╝╠╣╦╩╬▀▄█░▒▓■"));
}

// The tests' own conversion, from the published code page, agrees with it.
TEST(TextoConsola, LaConversionDeLasPruebasDaLosMismosBytes) {
    EXPECT_EQ(pruebas::enConsola(latin1), pruebas::segunCodificacion(latin1EnCp850, latin1));
    EXPECT_EQ(pruebas::enConsola("─║█"), pruebas::segunCodificacion("\xC4\xBA\xDB", "─║█"));
}

TEST(TextoConsola, DejaElAsciiComoEsta) {
    EXPECT_EQ(aLaConsola("Hay 4 animales.\n"), "Hay 4 animales.\n"sv);
    EXPECT_EQ(aLaConsola(""), ""sv);
}

}  // namespace
