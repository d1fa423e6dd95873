#pragma once

// The engine's operand stack: a std::stack, which keeps its values in a
// std::deque, and the count of its values kept beside it. The deque grows a
// block at a time, four bytes a value and no copy of the whole as a vector
// makes when it grows; but it works its size out from its blocks each time
// it is asked, and the engine asks at every operator. So the depth is
// counted as the stack changes instead.

#include <cstddef>
#include <cstdint>
#include <stack>

namespace calculadora {

class PilaDeOperandos {
public:
    void push(std::int32_t valor) {
        valores.push(valor);
        ++profundidad;  // only once the push has not thrown
    }
    void pop() {
        valores.pop();
        --profundidad;
    }
    [[nodiscard]] std::int32_t& top() { return valores.top(); }
    [[nodiscard]] std::int32_t top() const { return valores.top(); }
    [[nodiscard]] std::size_t size() const { return profundidad; }
    [[nodiscard]] bool empty() const { return profundidad == 0; }

private:
    std::stack<std::int32_t> valores;
    std::size_t profundidad = 0;
};

}  // namespace calculadora
