// How the division program reads a number, the same with every standard
// library: what it reads, and what it leaves for the next read.

#include "consola/lectura.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "apoyo/casos.hpp"

namespace {

using consola::leerNumero;
using consola::NumeroDemasiadoGrande;

enum class Lectura { NUMERO, NO_ES_UN_NUMERO, DEMASIADO_GRANDE };

struct Caso {
    const char* nombre;
    std::string entrada;
    Lectura lectura;
    double numero;      // when it is a number
    std::string resto;  // what the next read finds
};

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre << " (\"" << caso.entrada << "\")";
}

class LeerNumero : public testing::TestWithParam<Caso> {};

TEST_P(LeerNumero, SegunLaGramatica) {
    const Caso& caso = GetParam();
    std::istringstream entrada{caso.entrada};
    double numero = 123.0;
    try {
        const bool leido = leerNumero(entrada, numero);
        ASSERT_EQ(leido ? Lectura::NUMERO : Lectura::NO_ES_UN_NUMERO, caso.lectura);
        if (leido) {
            EXPECT_EQ(numero, caso.numero);
            EXPECT_EQ(std::signbit(numero), std::signbit(caso.numero)) << "the sign of a zero";
        } else {
            EXPECT_TRUE(entrada.fail());
        }
    } catch (const NumeroDemasiadoGrande&) {
        ASSERT_EQ(Lectura::DEMASIADO_GRANDE, caso.lectura);
    }
    entrada.clear();
    std::string resto;
    std::getline(entrada, resto, '\0');
    EXPECT_EQ(resto, caso.resto);
}

constexpr double mayor = std::numeric_limits<double>::max();
constexpr double menorSubnormal = std::numeric_limits<double>::denorm_min();

const Caso casos[] = {
    {"Entero", " \t\n12 resto", Lectura::NUMERO, 12, " resto"},
    {"ConSigno", "+5", Lectura::NUMERO, 5, ""},
    {"Negativo", "-2.5", Lectura::NUMERO, -2.5, ""},
    {"MenosCero", "-0", Lectura::NUMERO, -0.0, ""},
    {"SinParteEntera", ".5", Lectura::NUMERO, 0.5, ""},
    {"SinDecimales", "5.", Lectura::NUMERO, 5, ""},
    {"Exponente", "2.5e1", Lectura::NUMERO, 25, ""},
    {"ExponenteConSigno", "1E-2", Lectura::NUMERO, 0.01, ""},
    {"PegadoALaRespuesta", "4s", Lectura::NUMERO, 4, "s"},
    // The decimal point is a point, whatever the language: a comma ends the number.
    {"ComaTrasLasCifras", "4,5 2", Lectura::NUMERO, 4, ",5 2"},
    {"TrasElExponente", "1.5e3x", Lectura::NUMERO, 1500, "x"},
    // Hexadecimal is not read: the 0 is, and the x stops it.
    {"Hexadecimal", "0x1p3", Lectura::NUMERO, 0, "x1p3"},
    {"Infinito", "inf", Lectura::NO_ES_UN_NUMERO, 0, "inf"},
    {"InfinitoEntero", "infinity", Lectura::NO_ES_UN_NUMERO, 0, "infinity"},
    {"NoEsNumero", "nan", Lectura::NO_ES_UN_NUMERO, 0, "nan"},
    {"Palabra", "abc", Lectura::NO_ES_UN_NUMERO, 0, "abc"},
    {"Vacia", "", Lectura::NO_ES_UN_NUMERO, 0, ""},
    // What stops halfway is not a number, and what it took stays taken.
    {"SoloUnPunto", ". 5", Lectura::NO_ES_UN_NUMERO, 0, " 5"},
    {"SoloUnSigno", "- 5", Lectura::NO_ES_UN_NUMERO, 0, " 5"},
    {"DosSignos", "--5", Lectura::NO_ES_UN_NUMERO, 0, "-5"},
    {"ExponenteSinCifras", "1e 2", Lectura::NO_ES_UN_NUMERO, 0, " 2"},
    {"ExponenteConSoloSigno", "1e+ 2", Lectura::NO_ES_UN_NUMERO, 0, " 2"},
    // The range of a double: the nearest one, or too large.
    {"ElMayor", "1.7976931348623157e308", Lectura::NUMERO, mayor, ""},
    {"PasadoElMayor", "1.7976931348623159e308", Lectura::DEMASIADO_GRANDE, 0, ""},
    {"DemasiadoGrande", "1e400 2", Lectura::DEMASIADO_GRANDE, 0, " 2"},
    {"DemasiadoGrandeNegativo", "-1e400", Lectura::DEMASIADO_GRANDE, 0, ""},
    {"CuatrocientasCifras", std::string(400, '9'), Lectura::DEMASIADO_GRANDE, 0, ""},
    {"ElMenor", "4.9e-324", Lectura::NUMERO, menorSubnormal, ""},
    {"Diminuto", "1e-400", Lectura::NUMERO, 0, ""},
    {"DiminutoNegativo", "-1e-400", Lectura::NUMERO, -0.0, ""},
};

INSTANTIATE_TEST_SUITE_P(Numeros, LeerNumero, testing::ValuesIn(casos), pruebas::porSuNombre);

}  // namespace
