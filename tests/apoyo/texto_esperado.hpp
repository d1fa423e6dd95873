#pragma once

// The tests spell the programs' expected texts in UTF-8, as people read
// them, and compare bytes after this conversion to the encoding of the build:
// code page 850, or UTF-8 in a build for UTF-8 terminals. The conversion is
// the tests' own, from the published code page, deliberately independent of
// the programs' conversion.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace pruebas {

#ifdef CONSOLA_UTF8
inline constexpr bool consolaUtf8 = true;
#else
inline constexpr bool consolaUtf8 = false;
#endif

// Of two spellings of the same bytes, the one of this build's encoding.
inline std::string_view segunCodificacion(std::string_view cp850, std::string_view utf8) {
    return consolaUtf8 ? utf8 : cp850;
}

// An expected text in the build's encoding. A character that code page 850
// lacks cannot be what a program writes: it fails the test that asked for
// the text, naming the character and the text, and stands in the result as
// a note that no program writes, so that any comparison with it fails too.
std::string enConsola(std::string_view utf8);

// What a program wrote, as a person reads it: code page 850 shown as UTF-8
// in a code page 850 build, and control characters other than the line feed
// escaped (\r, \x1B).
std::string legible(std::string_view bytes);

// For EXPECT_PRED_FORMAT2: the same bytes, or a failure that shows both sides
// as text and, beside it, the first bytes that differ.
testing::AssertionResult mismosBytes(const char* expresionObtenida, const char* expresionEsperada,
                                     std::string_view obtenido, std::string_view esperado);

// For EXPECT_PRED_FORMAT2: what a program wrote is the text given, written
// in UTF-8 as people read it and converted here, so that the same test
// holds in every build: EXPECT_PRED_FORMAT2(pruebas::dice, escrito, "¡Guau!").
testing::AssertionResult dice(const char* expresionObtenida, const char* expresionEsperada,
                              std::string_view obtenido, std::string_view utf8);

}  // namespace pruebas
