#pragma once

// The console these programs are written for shows code page 850. Their
// texts are UTF-8, in the sources as in memory; the output buffers
// (consola/flujos.hpp) turn them into code page 850 as they leave the
// program, so that no lesson carries the console's encoding. A build for the
// UTF-8 terminals of Linux and macOS, or for the browser (CONSOLA_UTF8),
// writes the bytes as they are.

#include <cstddef>
#include <string>
#include <string_view>

namespace consola {

enum class Codificacion { CP850, UTF8 };

#ifdef CONSOLA_UTF8
inline constexpr Codificacion codificacion = Codificacion::UTF8;
#else
inline constexpr Codificacion codificacion = Codificacion::CP850;
#endif

// What stands for a character that code page 850 lacks, or for bytes that
// are not UTF-8, as Windows writes it.
inline constexpr char sustituto = '?';

// The byte of a character in code page 850, or sustituto where it has none.
char enCp850(char32_t codigo);

// How much of a text aCp850() took, and how many bytes it gave.
struct Convertido {
    std::size_t leidos;
    std::size_t escritos;
};

// Converts UTF-8 into code page 850 in place, from the start of texto: each
// character becomes one byte, never more than its UTF-8, so the result
// overwrites what it was made from. A character that the end of texto cuts
// is left unread, for the next piece to complete, unless final: then it
// becomes sustituto, as each byte that begins no character does, without
// taking the bytes that follow.
Convertido aCp850(char* texto, std::size_t largo, bool final);

// The whole text converted into this build's encoding.
std::string aLaConsola(std::string_view utf8);

// And back: bytes the console shows, as UTF-8, for a program that reads
// another's output (the exercises' judge). In a UTF-8 build they stay as
// they are, valid or not.
std::string deLaConsola(std::string_view bytes);

}  // namespace consola
