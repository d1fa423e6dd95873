#include "calculadora/motor_calc.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "apoyo/texto_esperado.hpp"

namespace {

using calculadora::ErrorCalculo;
using calculadora::MotorCalc;
using calculadora::Operacion;
using enum calculadora::Operacion;

constexpr std::int32_t minimo = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t maximo = std::numeric_limits<std::int32_t>::max();

// A call on the engine: an operand to push or an operation to apply.
using Paso = std::variant<std::int32_t, Operacion>;

void aplicar(MotorCalc& motor, const std::vector<Paso>& pasos) {
    for (const Paso& paso : pasos) {
        if (const auto* operando = std::get_if<std::int32_t>(&paso)) {
            motor.apilar(*operando);
        } else {
            motor.operar(std::get<Operacion>(paso));
        }
    }
}

// A test's name from its calls: {12, 5, SUMA} is 12_5_Suma.
std::string nombrar(const std::vector<Paso>& pasos) {
    constexpr const char* operaciones[] = {"Suma", "Resta", "Producto", "Cociente"};
    std::string nombre;
    for (const Paso& paso : pasos) {
        nombre += nombre.empty() ? "" : "_";
        if (const auto* operando = std::get_if<std::int32_t>(&paso)) {
            const std::int64_t valor = *operando;
            nombre += valor < 0 ? "menos" + std::to_string(-valor) : std::to_string(valor);
        } else {
            nombre += operaciones[std::get<Operacion>(paso)];
        }
    }
    return nombre;
}

struct Caso {
    std::vector<Paso> pasos;
    std::int32_t cima;
};

std::string nombreDeCaso(const testing::TestParamInfo<Caso>& info) {
    return nombrar(info.param.pasos);
}

class Calculo : public testing::TestWithParam<Caso> {};

TEST_P(Calculo, DejaElResultadoEnLaCima) {
    MotorCalc motor;
    aplicar(motor, GetParam().pasos);
    EXPECT_EQ(motor.cima(), GetParam().cima);
    EXPECT_EQ(motor.cima(), GetParam().cima);  // reading the top changes nothing
}

INSTANTIATE_TEST_SUITE_P(
    Operaciones, Calculo,
    testing::Values(Caso{{12, 5, SUMA}, 17}, Caso{{12, 5, RESTA}, 7}, Caso{{5, 12, RESTA}, -7},
                    Caso{{12, 5, COCIENTE}, 2}, Caso{{5, 12, COCIENTE}, 0},
                    Caso{{3, 4, SUMA, 2, PRODUCTO}, 14}, Caso{{7, 2, COCIENTE}, 3},
                    Caso{{-7, 2, COCIENTE}, -3}, Caso{{7, -2, COCIENTE}, -3},
                    // A right operand of 0 is refused by division only.
                    Caso{{5, 0, SUMA}, 5}, Caso{{5, 0, RESTA}, 5}, Caso{{5, 0, PRODUCTO}, 0},
                    // Only the two values on top take part.
                    Caso{{1, 2, 3, SUMA}, 5}, Caso{{1, 2, 3, SUMA, RESTA}, -4}),
    nombreDeCaso);

INSTANTIATE_TEST_SUITE_P(
    Desbordamientos, Calculo,
    testing::Values(Caso{{maximo, 1, SUMA}, minimo}, Caso{{minimo, 1, RESTA}, maximo},
                    Caso{{0, minimo, RESTA}, minimo}, Caso{{65536, 65536, PRODUCTO}, 0},
                    Caso{{maximo, 2, PRODUCTO}, -2}, Caso{{minimo, -1, PRODUCTO}, minimo},
                    Caso{{minimo, -1, COCIENTE}, minimo}, Caso{{maximo, -1, COCIENTE}, -maximo}),
    nombreDeCaso);

// A refused call throws and leaves the stack as it was: the same top, and the
// same values beneath it for what follows.
struct Rechazo {
    std::vector<Paso> antes;
    Operacion operacion;
    std::string mensaje;
};

std::string nombreDeRechazo(const testing::TestParamInfo<Rechazo>& info) {
    std::vector<Paso> pasos = info.param.antes;
    pasos.emplace_back(info.param.operacion);
    return nombrar(pasos);
}

class Rechazada : public testing::TestWithParam<Rechazo> {};

TEST_P(Rechazada, NoTocaLaPila) {
    MotorCalc motor;
    aplicar(motor, GetParam().antes);
    MotorCalc testigo;  // the same stack, never refused
    aplicar(testigo, GetParam().antes);

    try {
        motor.operar(GetParam().operacion);
        FAIL() << "the engine did not refuse";
    } catch (const ErrorCalculo& error) {
        EXPECT_EQ(error.what(), GetParam().mensaje);
    }
    // Pushing 1000 and adding everything up shows the whole stack.
    for (MotorCalc* m : {&motor, &testigo}) {
        m->apilar(1000);
        for (std::size_t i = 0; i < GetParam().antes.size(); ++i) {
            m->operar(SUMA);
        }
    }
    EXPECT_EQ(motor.cima(), testigo.cima());
}

INSTANTIATE_TEST_SUITE_P(
    FaltanOperandos, Rechazada,
    testing::Values(Rechazo{{}, SUMA, "Error: el operador + necesita dos operandos."},
                    Rechazo{{7}, RESTA, "Error: el operador - necesita dos operandos."},
                    Rechazo{{7}, PRODUCTO, "Error: el operador * necesita dos operandos."},
                    Rechazo{{}, COCIENTE, "Error: el operador / necesita dos operandos."}),
    nombreDeRechazo);

INSTANTIATE_TEST_SUITE_P(
    DivisionPorCero, Rechazada,
    testing::Values(Rechazo{{12, 0}, COCIENTE, "Error: no puedo dividir por cero."},
                    Rechazo{{3, 0, 0}, COCIENTE, "Error: no puedo dividir por cero."}),
    nombreDeRechazo);

TEST(MotorCalc, SinValoresNoHayCima) {
    MotorCalc motor;
    try {
        static_cast<void>(motor.cima());
        FAIL() << "the engine did not refuse";
    } catch (const ErrorCalculo& error) {
        EXPECT_EQ(error.what(), pruebas::enConsola("Error: no hay ningún valor que mostrar."));
    }
    motor.apilar(4);
    EXPECT_EQ(motor.cima(), 4);
}

TEST(MotorCalc, SusRechazosSonErroresDeEjecucion) {
    MotorCalc motor;
    EXPECT_THROW(motor.operar(SUMA), std::runtime_error);
}

}  // namespace
