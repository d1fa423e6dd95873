#pragma once

// Waiting for what another process does, which takes a moment.

#include <chrono>
#include <thread>

namespace pruebas {

// Asks condicion every millisecond until it holds or the time is up; says
// whether it held. It is asked once more at the end, so a slow machine that
// sleeps past the limit still gets its answer.
template <typename Condicion>
bool esperarHasta(int milisegundos, Condicion condicion) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds{milisegundos};
    while (std::chrono::steady_clock::now() < limite) {
        if (condicion()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{1});
    }
    return condicion();
}

}  // namespace pruebas
