#include "calculadora/motor_calc.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

using calculadora::MotorCalc;
using Motivo = calculadora::MotorCalc::Motivo;
using calculadora::Operacion;
using enum calculadora::Operacion;

constexpr std::int32_t minimo = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t maximo = std::numeric_limits<std::int32_t>::max();

// A call on the engine: an operand to push or an operation to apply.
using Paso = std::variant<std::int32_t, Operacion>;

// How many values the calls leave on the stack.
std::size_t profundidad(const std::vector<Paso>& pasos) {
    std::size_t valores = 0;
    for (const Paso& paso : pasos) {
        valores = std::holds_alternative<std::int32_t>(paso) ? valores + 1 : valores - 1;
    }
    return valores;
}

// The whole stack, from the top down, read through the engine's own calls:
// the top is read, then taken away by pushing 0, multiplying and adding.
std::vector<std::int32_t> toda(MotorCalc& motor, std::size_t valores) {
    std::vector<std::int32_t> pila;
    for (std::size_t i = 0; i < valores; ++i) {
        pila.push_back(motor.cima());
        if (i + 1 < valores) {
            motor.apilar(0);
            motor.operar(PRODUCTO);
            motor.operar(SUMA);
        }
    }
    return pila;
}

// Each operation's name in a test's name. A new operation that is not here
// fails the build, at this switch.
std::string nombrar(Operacion operacion) {
    switch (operacion) {
        case SUMA: return "Suma";
        case RESTA: return "Resta";
        case PRODUCTO: return "Producto";
        case COCIENTE: return "Cociente";
    }
    return "OperacionSinNombre" + std::to_string(static_cast<int>(operacion));
}

// A test's name from its calls: {12, 5, SUMA} is 12_5_Suma.
std::string nombrar(const std::vector<Paso>& pasos) {
    std::string nombre;
    for (const Paso& paso : pasos) {
        nombre += nombre.empty() ? "" : "_";
        if (const auto* operando = std::get_if<std::int32_t>(&paso)) {
            const std::int64_t valor = *operando;
            nombre += valor < 0 ? "menos" + std::to_string(-valor) : std::to_string(valor);
        } else {
            nombre += nombrar(std::get<Operacion>(paso));
        }
    }
    return nombre;
}

// Makes the calls. A refusal fails the test, saying which call it was and why.
testing::AssertionResult aplicar(MotorCalc& motor, const std::vector<Paso>& pasos) {
    for (std::size_t i = 0; i < pasos.size(); ++i) {
        try {
            if (const auto* operando = std::get_if<std::int32_t>(&pasos[i])) {
                motor.apilar(*operando);
            } else {
                motor.operar(std::get<Operacion>(pasos[i]));
            }
        } catch (const MotorCalc::Rechazo& rechazo) {
            return testing::AssertionFailure()
                   << "call " << i + 1 << " of " << nombrar(pasos) << ", " << nombrar({pasos[i]})
                   << ": " << rechazo.what();
        }
    }
    return testing::AssertionSuccess();
}

struct Caso {
    std::vector<Paso> pasos;
    std::int32_t cima;
};

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << nombrar(caso.pasos) << ", leaving " << caso.cima << " on top";
}

std::string nombreDeCaso(const testing::TestParamInfo<Caso>& info) {
    return nombrar(info.param.pasos);
}

class Calculo : public testing::TestWithParam<Caso> {};

TEST_P(Calculo, DejaElResultadoEnLaCima) {
    MotorCalc motor;
    ASSERT_TRUE(aplicar(motor, GetParam().pasos));
    EXPECT_EQ(motor.cima(), GetParam().cima);
    EXPECT_EQ(motor.cima(), GetParam().cima);  // reading the top changes nothing
}

const Caso operaciones[] = {
    {{12, 5, SUMA}, 17},
    {{12, 5, RESTA}, 7},
    {{5, 12, RESTA}, -7},
    {{12, 5, COCIENTE}, 2},
    {{5, 12, COCIENTE}, 0},
    {{3, 4, SUMA, 2, PRODUCTO}, 14},
    {{7, 2, COCIENTE}, 3},
    {{-7, 2, COCIENTE}, -3},
    {{7, -2, COCIENTE}, -3},
    // A right operand of 0 is refused by division only.
    {{5, 0, SUMA}, 5},
    {{5, 0, RESTA}, 5},
    {{5, 0, PRODUCTO}, 0},
    // Only the two values on top take part.
    {{1, 2, 3, SUMA}, 5},
    {{1, 2, 3, SUMA, RESTA}, -4},
};

INSTANTIATE_TEST_SUITE_P(Operaciones, Calculo, testing::ValuesIn(operaciones), nombreDeCaso);

const Caso desbordamientos[] = {
    {{maximo, 1, SUMA}, minimo},      {{minimo, 1, RESTA}, maximo},
    {{0, minimo, RESTA}, minimo},     {{65536, 65536, PRODUCTO}, 0},
    {{maximo, 2, PRODUCTO}, -2},      {{minimo, -1, PRODUCTO}, minimo},
    {{minimo, -1, COCIENTE}, minimo}, {{maximo, -1, COCIENTE}, -maximo},
};

INSTANTIATE_TEST_SUITE_P(Desbordamientos, Calculo, testing::ValuesIn(desbordamientos),
                         nombreDeCaso);

// A refused call throws, with its reason, and leaves the stack as it was:
// the same top, and the same values beneath it for what follows.
struct Rechazo {
    std::vector<Paso> antes;
    Operacion operacion;
    Motivo motivo;
};

std::string nombrar(const Rechazo& rechazo) {
    std::vector<Paso> pasos = rechazo.antes;
    pasos.emplace_back(rechazo.operacion);
    return nombrar(pasos);
}

void PrintTo(const Rechazo& rechazo, std::ostream* os) { *os << nombrar(rechazo); }

std::string nombreDeRechazo(const testing::TestParamInfo<Rechazo>& info) {
    return nombrar(info.param);
}

class Rechazada : public testing::TestWithParam<Rechazo> {};

TEST_P(Rechazada, NoTocaLaPila) {
    MotorCalc motor;
    ASSERT_TRUE(aplicar(motor, GetParam().antes));
    MotorCalc testigo;  // the same stack, never refused
    ASSERT_TRUE(aplicar(testigo, GetParam().antes));

    try {
        motor.operar(GetParam().operacion);
        FAIL() << "the engine did not refuse";
    } catch (const MotorCalc::Rechazo& rechazo) {
        EXPECT_EQ(rechazo.motivo(), GetParam().motivo) << rechazo.what();
        EXPECT_EQ(rechazo.operacion(), GetParam().operacion);
    }
    // Every value, in its place: a refusal that put two back swapped would show.
    const std::size_t valores = profundidad(GetParam().antes);
    EXPECT_EQ(toda(motor, valores), toda(testigo, valores));
}

const Rechazo faltanOperandos[] = {
    {{}, SUMA, Motivo::FALTAN_OPERANDOS},
    {{7}, RESTA, Motivo::FALTAN_OPERANDOS},
    {{7}, PRODUCTO, Motivo::FALTAN_OPERANDOS},
    {{}, COCIENTE, Motivo::FALTAN_OPERANDOS},
};

INSTANTIATE_TEST_SUITE_P(FaltanOperandos, Rechazada, testing::ValuesIn(faltanOperandos),
                         nombreDeRechazo);

const Rechazo divisionesPorCero[] = {
    {{12, 0}, COCIENTE, Motivo::DIVISOR_CERO},
    {{3, 0, 0}, COCIENTE, Motivo::DIVISOR_CERO},
};

INSTANTIATE_TEST_SUITE_P(DivisionPorCero, Rechazada, testing::ValuesIn(divisionesPorCero),
                         nombreDeRechazo);

TEST(MotorCalc, SinValoresNoHayCima) {
    MotorCalc motor;
    try {
        static_cast<void>(motor.cima());
        FAIL() << "the engine did not refuse";
    } catch (const MotorCalc::Rechazo& rechazo) {
        EXPECT_EQ(rechazo.motivo(), Motivo::PILA_VACIA);
    }
    motor.apilar(4);
    EXPECT_EQ(motor.cima(), 4);
}

// Deep, as a long expression makes it: the top is right at every step up
// and down.
TEST(MotorCalc, UnaPilaProfundaSubeYBaja) {
    MotorCalc motor;
    constexpr std::int32_t alto = 50'000;  // the sum of 1 to alto fits in 32 bits
    for (std::int32_t i = 1; i <= alto; ++i) {
        motor.apilar(i);
        ASSERT_EQ(motor.cima(), i);
    }
    std::int32_t suma = alto;
    for (std::int32_t i = alto - 1; i >= 1; --i) {
        motor.operar(SUMA);
        suma += i;
        ASSERT_EQ(motor.cima(), suma) << "with " << i << " values left";
    }
}

}  // namespace
