#include "excepciones/division.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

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

class Division : public testing::TestWithParam<Caso> {};

TEST_P(Division, DevuelveElCociente) {
    EXPECT_EQ(dividir(GetParam().x, GetParam().y), GetParam().cociente);
}

auto nombre = [](const auto& caso) { return std::string{caso.param.nombre}; };

INSTANTIATE_TEST_SUITE_P(Cocientes, Division,
                         testing::Values(Caso{"DiezEntreCuatro", 10, 4, 2.5},
                                         Caso{"Negativo", -1, 4, -0.25}, Caso{"Cero", 0, 5, 0},
                                         Caso{"EntreUnMedio", 3, 0.5, 6},
                                         Caso{"Infinito", 1e300, 1e-300, infinito},
                                         Caso{"MenosInfinito", -1e300, 1e-300, -infinito}),
                         nombre);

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
                         testing::Values(Caso{"UnoEntreCero", 1, 0, 0},
                                         Caso{"CeroEntreCero", 0, 0, 0},
                                         Caso{"UnoEntreMenosCero", 1, -0.0, 0}),
                         nombre);

}  // namespace
