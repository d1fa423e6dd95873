#include "calculadora/pila_de_operandos.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using calculadora::PilaDeOperandos;

// Up and down across the edges of its blocks, as a deep expression goes: the
// top and the depth are right at every step.
TEST(PilaDeOperandos, CruzaLosBordesDeSusBloques) {
    PilaDeOperandos pila;
    constexpr std::int32_t alto = 5000;  // several blocks
    for (std::int32_t i = 0; i < alto; ++i) {
        pila.push(i);
        ASSERT_EQ(pila.top(), i);
        ASSERT_EQ(pila.size(), static_cast<std::size_t>(i) + 1);
    }
    for (std::int32_t i = alto - 1; i >= 0; --i) {
        ASSERT_EQ(pila.top(), i);
        pila.pop();
        ASSERT_EQ(pila.size(), static_cast<std::size_t>(i));
    }
    EXPECT_TRUE(pila.empty());
    // Again, and back and forth over one edge, where the spare block serves.
    for (std::int32_t i = 0; i < 1030; ++i) {
        pila.push(-i);
    }
    for (int vez = 0; vez < 3; ++vez) {
        for (int i = 0; i < 10; ++i) {
            pila.pop();
        }
        EXPECT_EQ(pila.top(), -1019);
        for (std::int32_t i = 1020; i < 1030; ++i) {
            pila.push(-i);
        }
        EXPECT_EQ(pila.top(), -1029);
        EXPECT_EQ(pila.size(), 1030U);
    }
}

}  // namespace
