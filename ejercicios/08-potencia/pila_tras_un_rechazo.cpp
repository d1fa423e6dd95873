// Ejercicio 08: lo que los bytes del programa no pueden mostrar. La
// calculadora termina en cuanto rechaza una operación, así que la pila que
// deja un rechazo solo se ve usando el motor directamente: debe quedar como
// estaba, con sus tres valores.

#include <ostream>
#include <string>

#include "calculadora/motor_calc.hpp"
#include "calculadora/operacion.hpp"
#include "consola/principal.hpp"

namespace {

using calculadora::MotorCalc;

// Lo que queda en la cima, o qué pasó al pedirla.
std::string cima(const MotorCalc& motor) {
    try {
        return std::to_string(motor.cima());
    } catch (const MotorCalc::Rechazo&) {
        return "nada";
    }
}

// Escribe lo que falta; el estado de salida de una comprobación que falla.
int encontrado(std::ostream& salida, const std::string& que) {
    salida << que << '\n';
    return 1;
}

int comprobar(std::ostream& salida) {
    const auto potencia = calculadora::operacionDe('^');
    if (!potencia) {
        return encontrado(salida,
                          "La calculadora aún no reconoce ^: operacionDe('^') no da ninguna "
                          "operación (calculadora/operacion.hpp).");
    }
    MotorCalc motor;
    motor.apilar(7);
    motor.apilar(0);
    motor.apilar(-1);
    try {
        motor.operar(*potencia);
        return encontrado(salida, "MotorCalc::operar() no rechaza 0 ^ -1: calcula " + cima(motor) +
                                      ", y debe lanzar su Rechazo.");
    } catch (const MotorCalc::Rechazo&) {}
    const std::string pide =
        "Tras rechazar 0 ^ -1 con la pila 7 0 -1, la pila debe quedar como estaba. ";
    if (cima(motor) != "-1") {
        return encontrado(salida,
                          pide + "En la cima queda " + cima(motor) +
                              ", y debe quedar -1: el operando derecho, que operar() saca para ver "
                              "el izquierdo, vuelve a la pila antes del throw.");
    }
    try {
        motor.operar(calculadora::SUMA);  // 0 + -1
        motor.operar(calculadora::SUMA);  // 7 + -1
    } catch (const MotorCalc::Rechazo&) {
        return encontrado(salida, pide + "Pero en ella ya no hay tres valores.");
    }
    if (cima(motor) != "6") {
        return encontrado(salida, pide + "Pero bajo la cima no quedan 0 y 7: sumados a ella dan " +
                                      cima(motor) + ", y no 6.");
    }
    return 0;
}

}  // namespace

int main() {
    return consola::principal(
        [](std::istream& /*entrada*/, std::ostream& salida, std::ostream& /*errores*/) {
            return consola::Desenlace{.estado = comprobar(salida)};
        },
        consola::TrasUnFallo::SIN_PAUSA);
}
