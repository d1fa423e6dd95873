#include "calculadora/programa.hpp"

#include <istream>
#include <memory>
#include <new>
#include <ostream>
#include <stdexcept>

#include "calculadora/flujo_fichas.hpp"
#include "calculadora/motor_calc.hpp"
#include "consola/texto.hpp"

namespace calculadora {

namespace {

using consola::literales::operator""_consola;

void escribirBanner(std::ostream& salida) {
    salida << "Ejercicio 14: ejemplo de calculadora RPN.\n"_consola
           << "Una expresión legal RPN es: 12 5 + f\n"_consola
           << "que suma 12 con 5.\n\n> "_consola;
}

// Feeds the items of the expression to the engine until its f, or until the
// input ends.
consola::Desenlace evaluar(std::istream& entrada, std::ostream& salida) {
    const auto motor = std::make_unique<MotorCalc>();
    FlujoFichas fichas{entrada};
    for (;;) {
        const Ficha ficha = fichas.siguiente();
        switch (ficha.tipo) {
            case Ficha::Tipo::operando: motor->apilar(ficha.operando); break;
            case Ficha::Tipo::operador: motor->operar(ficha.operacion); break;
            case Ficha::Tipo::fin:
                salida << motor->cima() << "\n\n";
                return {.estado = 0, .pausa = true};
            case Ficha::Tipo::finDeEntrada: return {};  // the quiet end
        }
    }
}

}  // namespace

consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores) {
    escribirBanner(salida);
    if (!salida.flush()) {
        return {};  // nobody would see the result, so read nothing; concluir() says why
    }
    try {
        return evaluar(entrada, salida);
    } catch (const std::runtime_error& error) {
        errores << error.what() << '\n';
    } catch (const std::bad_alloc&) {
        errores << consola::errorDeMemoria << '\n';
    }
    // The pause keeps the message on screen in a console window.
    return {.estado = 1, .pausa = true};
}

}  // namespace calculadora
