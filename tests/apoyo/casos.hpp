#pragma once

// The tables of cases. Each case carries its name, and a parameterised test
// takes its name from its case, so that names stay with what they name and
// are the same in every build: Errores/Calculadora.EscribeLoEsperado/FSinValores.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace pruebas {

// For INSTANTIATE_TEST_SUITE_P: the case's own nombre.
inline constexpr auto porSuNombre = [](const auto& info) { return std::string{info.param.nombre}; };

}  // namespace pruebas
