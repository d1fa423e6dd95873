#pragma once

#include <cstdint>
#include <exception>
#include <istream>

#include "calculadora/operacion.hpp"

namespace calculadora {

// Una ficha de una expresión RPN.
struct Ficha {
    enum class Tipo {
        OPERANDO,
        OPERADOR,
        RESULTADO,       // una f o una F: mostrar el valor de la cima
        FIN_DE_ENTRADA,  // la entrada terminó antes de una f
    };

    Tipo tipo = Tipo::FIN_DE_ENTRADA;
    std::int32_t operando = 0;   // si tipo es OPERANDO
    Operacion operacion = SUMA;  // si tipo es OPERADOR
};

// Se lanza ante un operando mayor que 2147483647, el mayor que cabe en un
// entero con signo de 32 bits.
class OperandoDemasiadoGrande : public std::exception {
public:
    [[nodiscard]] const char* what() const noexcept override;
};

// Divide en fichas los caracteres de un flujo de entrada: una serie de cifras
// decimales es un operando, + - * / son operadores, y f o F pide el
// resultado. Cualquier otro carácter se ignora, también los espacios, así que
// "12,5+f" se lee como 12 5 + f. Un signo nunca forma parte de un operando.
//
// Del flujo toma solo lo que necesita: tras una ficha, el resto de la entrada
// queda sin leer. Toma los caracteres directamente del búfer, con sbumpc() y
// sgetc(), que es lo que get() y peek() hacen por dentro. get() y peek()
// comprueban además el estado del flujo en cada carácter y, según se midió,
// con ellas la calculadora es cuatro veces más lenta.
class FlujoFichas {
public:
    explicit FlujoFichas(std::istream& flujo);

    // La ficha siguiente: FIN_DE_ENTRADA cuando la entrada ha terminado o no
    // se puede leer. Lanza OperandoDemasiadoGrande.
    Ficha siguiente();

private:
    std::int32_t leerOperando(int primeraCifra);

    std::istream& entrada;
    std::streambuf* caracteres;  // nulo cuando la entrada ha terminado
};

}  // namespace calculadora
