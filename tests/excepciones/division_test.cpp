/*
 * Checks that dividir returns the quotient, and that a divisor equal to zero throws
 * DivisionPorCero with its message. Two parameterized suites take their rows from tables of Caso;
 * the NaN test stands apart because a NaN is unequal even to itself, so EXPECT_EQ could not check
 * it.
 */
#include "excepciones/division.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

#include "apoyo/casos.hpp"
#include "apoyo/texto_esperado.hpp"

namespace {

using excepciones::dividir;
using excepciones::DivisionPorCero;

constexpr double infinito = std::numeric_limits<double>::infinity();

struct Caso {
    const char* nombre;
    double x;
    double y;
    double cociente;
};

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre << " (" << caso.x << " / " << caso.y << ")";
}

class Division : public testing::TestWithParam<Caso> {};

TEST_P(Division, DevuelveElCociente) {
    EXPECT_EQ(dividir(GetParam().x, GetParam().y), GetParam().cociente);
}

// 1e300 / 1e-300 would be 1e600, beyond the largest double, about 1.8e308, so it overflows to
// infinity: a tiny divisor is not zero and must not throw.
const Caso cocientes[] = {
    {"DiezEntreCuatro", 10, 4, 2.5},
    {"Negativo", -1, 4, -0.25},
    {"Cero", 0, 5, 0},
    {"EntreUnMedio", 3, 0.5, 6},
    {"Infinito", 1e300, 1e-300, infinito},
    {"MenosInfinito", -1e300, 1e-300, -infinito},
};

INSTANTIATE_TEST_SUITE_P(Cocientes, Division, testing::ValuesIn(cocientes), pruebas::porSuNombre);

TEST(Division, UnDivisorNanNoEsCero) {
    EXPECT_TRUE(std::isnan(dividir(1, std::numeric_limits<double>::quiet_NaN())));
}

class PorCero : public testing::TestWithParam<Caso> {};

TEST_P(PorCero, LanzaDivisionPorCeroConSuMensaje) {
    try {
        static_cast<void>(dividir(GetParam().x, GetParam().y));
        FAIL() << "dividir returned";
    } catch (const std::runtime_error& error) {  // caught as the base it derives from
        EXPECT_NE(dynamic_cast<const DivisionPorCero*>(&error), nullptr);
        EXPECT_PRED_FORMAT2(pruebas::mismosBytes, error.what(), "  No puedo dividir por cero.");
    }
}

// PorCero doesn't read cociente, so its 0 is only filler. -0.0 compares equal to 0, so it must
// throw too instead of giving minus infinity.
const Caso divisoresCero[] = {
    {"UnoEntreCero", 1, 0, 0},
    {"CeroEntreCero", 0, 0, 0},
    {"UnoEntreMenosCero", 1, -0.0, 0},
};

INSTANTIATE_TEST_SUITE_P(Divisores, PorCero, testing::ValuesIn(divisoresCero),
                         pruebas::porSuNombre);

}  // namespace
