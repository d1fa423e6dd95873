#include "calculadora/programa.hpp"

#include <istream>
#include <memory>
#include <ostream>

#include "calculadora/flujo_fichas.hpp"
#include "calculadora/motor_calc.hpp"

namespace calculadora {

namespace {

void escribirPresentacion(std::ostream& salida) {
    salida << "Ejercicio 14: ejemplo de calculadora RPN.\n"
           << "Una expresión legal RPN es: 12 5 + f\n"
           << "que suma 12 con 5.\n\n> ";
}

// Pasa al motor las fichas de la expresión hasta su f, o hasta el fin de la
// entrada.
consola::Desenlace evaluar(FlujoFichas& fichas, MotorCalc& motor, std::ostream& salida) {
    for (;;) {
        const Ficha ficha = fichas.siguiente();
        switch (ficha.tipo) {
            case Ficha::Tipo::OPERANDO: motor.apilar(ficha.operando); break;
            case Ficha::Tipo::OPERADOR: motor.operar(ficha.operacion); break;
            case Ficha::Tipo::RESULTADO:
                salida << motor.cima() << "\n\n";
                return {.estado = 0, .pausa = true};
            case Ficha::Tipo::FIN_DE_ENTRADA: return {};  // termina sin escribir nada
        }
    }
}

// El motivo del rechazo, redactado para el usuario.
void explicar(const MotorCalc::Rechazo& rechazo, std::ostream& errores) {
    switch (rechazo.motivo()) {
        case MotorCalc::Motivo::FALTAN_OPERANDOS:
            errores << "Error: el operador " << simbolo(rechazo.operacion())
                    << " necesita dos operandos.\n";
            break;
        case MotorCalc::Motivo::DIVISOR_CERO:
            errores << "Error: no puedo dividir por cero.\n";
            break;
        case MotorCalc::Motivo::PILA_VACIA:
            errores << "Error: no hay ningún valor que mostrar.\n";
            break;
    }
}

}  // namespace

consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores) {
    escribirPresentacion(salida);
    // El motor está en memoria dinámica, guardado en un std::unique_ptr que lo
    // destruye al salir de esta función, termine como termine: también con una
    // excepción.
    const auto motor = std::make_unique<MotorCalc>();
    FlujoFichas fichas{entrada};
    try {
        return evaluar(fichas, *motor, salida);
    } catch (const MotorCalc::Rechazo& rechazo) {
        explicar(rechazo, errores);
    } catch (const OperandoDemasiadoGrande&) {
        errores << "Error: el número es demasiado grande (máximo 2147483647).\n";
    }
    // También cuando algo no se puede calcular, la ejecución termina con la
    // pausa, para que la ventana de la consola conserve el mensaje en pantalla.
    return {.estado = 1, .pausa = true};
}

}  // namespace calculadora
