#include "calculadora/programa.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

// The routine over streams; what it writes is checked end to end, on the
// built program. These are the stream cases a program cannot show.

namespace {

TEST(Calculadora, LoQueSigueALaFNoSeLee) {
    std::istringstream entrada{"12 5 + f 99 +\n"};
    std::ostringstream salida;
    std::ostringstream errores;
    const consola::Desenlace desenlace = calculadora::ejecutar(entrada, salida, errores);
    EXPECT_EQ(desenlace.estado, 0);
    EXPECT_TRUE(desenlace.pausa);
    std::string resto;
    std::getline(entrada, resto);
    EXPECT_EQ(resto, " 99 +");
}

TEST(Calculadora, UnaEntradaFallidaEsElFinDeLaEntrada) {
    std::istringstream entrada{"12 5 + f"};
    entrada.setstate(std::ios::failbit);
    std::ostringstream salida;
    std::ostringstream errores;
    const consola::Desenlace desenlace = calculadora::ejecutar(entrada, salida, errores);
    EXPECT_EQ(desenlace.estado, 0);
    EXPECT_FALSE(desenlace.pausa);
    EXPECT_TRUE(salida.str().ends_with("> "));
    EXPECT_EQ(errores.str(), "");
}

}  // namespace
