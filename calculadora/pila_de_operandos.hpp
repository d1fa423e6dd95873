#pragma once

// The engine's operand stack, made for speed. It keeps its values in blocks
// of a fixed size, added as it grows and let go as it shrinks, as std::deque
// does: four bytes a value, and never a copy of the whole, which a
// std::vector makes when it grows and which would double, for a moment, the
// memory a deep stack needs. Unlike a std::stack over a deque, it knows its
// depth and reaches its top without working anything out from its blocks,
// since the engine asks at every operator.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace calculadora {

class PilaDeOperandos {
public:
    // Throws std::bad_alloc when memory runs out, leaving the stack as it was.
    void push(std::int32_t valor) {
        if (libre == techo) {
            otroBloque();
        }
        *libre++ = valor;
        ++profundidad;
    }

    // Takes the value on top away; there must be one. Allocates nothing, so
    // it cannot fail.
    void pop() {
        --libre;
        --profundidad;
        if (libre == piso && actual > 0) {
            bloqueAnterior();
        }
    }

    // The value on top; there must be one.
    [[nodiscard]] std::int32_t& top() { return libre[-1]; }
    [[nodiscard]] std::int32_t top() const { return libre[-1]; }

    [[nodiscard]] std::size_t size() const { return profundidad; }
    [[nodiscard]] bool empty() const { return profundidad == 0; }

private:
    static constexpr std::size_t valoresPorBloque = 1024;

    void otroBloque();
    void bloqueAnterior();

    std::vector<std::unique_ptr<std::int32_t[]>> bloques;
    std::size_t actual = 0;         // the block that holds the top
    std::int32_t* piso = nullptr;   // where that block begins
    std::int32_t* techo = nullptr;  // and where it ends
    std::int32_t* libre = nullptr;  // the place just above the top
    // Counted as the stack changes: working it out from actual and libre at
    // each operator was measured to cost more.
    std::size_t profundidad = 0;
};

}  // namespace calculadora
