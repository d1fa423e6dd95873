#include "excepciones/division.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using excepciones::dividir;
using excepciones::DivisionPorCero;

struct Caso {
    double x;
    double y;
    double cociente;
};

class Division : public testing::TestWithParam<Caso> {};

TEST_P(Division, DevuelveElCociente) {
    EXPECT_EQ(dividir(GetParam().x, GetParam().y), GetParam().cociente);
}

INSTANTIATE_TEST_SUITE_P(
    Cocientes, Division,
    testing::Values(Caso{10, 4, 2.5}, Caso{-1, 4, -0.25}, Caso{0, 5, 0}, Caso{3, 0.5, 6},
                    Caso{1e300, 1e-300, std::numeric_limits<double>::infinity()},
                    Caso{-1e300, 1e-300, -std::numeric_limits<double>::infinity()}));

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
        EXPECT_STREQ(error.what(), "  No puedo dividir por cero.");
    }
}

INSTANTIATE_TEST_SUITE_P(Divisores, PorCero,
                         testing::Values(Caso{1, 0, 0}, Caso{0, 0, 0}, Caso{1, -0.0, 0}));

}  // namespace
