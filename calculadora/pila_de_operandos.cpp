#include "calculadora/pila_de_operandos.hpp"

namespace calculadora {

// The current block is full, or there is none yet. The next one is the spare
// kept from an earlier shrink, or a new one; whatever throws, throws before
// anything has changed.
void PilaDeOperandos::otroBloque() {
    const std::size_t siguiente = bloques.empty() ? 0 : actual + 1;
    if (siguiente == bloques.size()) {
        bloques.push_back(std::make_unique_for_overwrite<std::int32_t[]>(valoresPorBloque));
    }
    actual = siguiente;
    piso = bloques[actual].get();
    techo = piso + valoresPorBloque;
    libre = piso;
}

// The current block has been emptied: the top is now the last value of the
// one before. The emptied block stays, as a spare, so that a stack that goes
// up and down across a block's edge does not allocate each time; any block
// beyond it goes.
void PilaDeOperandos::bloqueAnterior() {
    bloques.resize(actual + 1);
    --actual;
    piso = bloques[actual].get();
    techo = piso + valoresPorBloque;
    libre = techo;
}

}  // namespace calculadora
