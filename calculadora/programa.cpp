#include "calculadora/programa.hpp"

#include <istream>
#include <memory>
#include <ostream>

#include "calculadora/flujo_fichas.hpp"
#include "calculadora/motor_calc.hpp"
#include "consola/fallos.hpp"
#include "consola/texto.hpp"

namespace calculadora {

using consola::operator""_consola;

namespace {

void escribirBanner(std::ostream& salida) {
    salida << "Ejercicio 14: ejemplo de calculadora RPN.\n"_consola
           << "Una expresión legal RPN es: 12 5 + f\n"_consola
           << "que suma 12 con 5.\n\n> "_consola;
}

// Feeds the items of the expression to the engine until its f, or until the
// input ends.
consola::Desenlace evaluar(std::istream& entrada, std::ostream& salida) {
    // On the heap, and destroyed through its virtual destructor when this
    // function returns, however it returns: the life of a polymorphic object,
    // which this program shows.
    const auto motor = std::make_unique<MotorCalc>();
    FlujoFichas fichas{entrada};
    for (;;) {
        const Ficha ficha = fichas.siguiente();
        switch (ficha.tipo) {
            case Ficha::Tipo::OPERANDO: motor->apilar(ficha.operando); break;
            case Ficha::Tipo::OPERADOR: motor->operar(ficha.operacion); break;
            case Ficha::Tipo::FIN:
                salida << motor->cima() << "\n\n";
                return {.estado = 0, .pausa = true};
            case Ficha::Tipo::FIN_DE_ENTRADA: return {};  // the quiet end
        }
    }
}

}  // namespace

consola::Desenlace ejecutar(std::istream& entrada, std::ostream& salida, std::ostream& errores) {
    // What cannot be computed, or fails, is said on errores (consola/fallos.hpp)
    // and pauses, so that a console window keeps the message on screen.
    return consola::vigilar(errores, {.estado = 1, .pausa = true}, [&] {
        escribirBanner(salida);
        if (!consola::hayQuienLea(salida)) {
            return consola::Desenlace{};  // so read nothing; concluir() says why
        }
        return evaluar(entrada, salida);
    });
}

}  // namespace calculadora
