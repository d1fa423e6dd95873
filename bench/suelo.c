/* The floor for the calculator's instruction count: the least work that
 * computes the same value. It reads standard input in blocks, turns runs of
 * digits into operands on an array stack, applies + - * / and stops at f.
 * No error handling, no checks: for the benchmark only. */
#include <stdint.h>
#include <stdio.h>
#include <unistd.h>

#define PROFUNDIDAD (1 << 24)

static uint32_t pila[PROFUNDIDAD];

int main(void) {
    static char bloque[1 << 16];
    size_t cima = 0;
    uint32_t operando = 0;
    int enOperando = 0;
    ssize_t n;
    while ((n = read(0, bloque, sizeof bloque)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            const unsigned c = (unsigned char)bloque[i];
            if (c - '0' < 10) {
                operando = operando * 10 + (c - '0');
                enOperando = 1;
                continue;
            }
            if (enOperando) {
                pila[cima++] = operando;
                operando = 0;
                enOperando = 0;
            }
            switch (c) {
                case '+':
                    --cima;
                    pila[cima - 1] += pila[cima];
                    break;
                case '-':
                    --cima;
                    pila[cima - 1] -= pila[cima];
                    break;
                case '*':
                    --cima;
                    pila[cima - 1] *= pila[cima];
                    break;
                case '/':
                    --cima;
                    pila[cima - 1] = (uint32_t)((int32_t)pila[cima - 1] / (int32_t)pila[cima]);
                    break;
                case 'f': printf("%d\n", (int32_t)pila[cima - 1]); return 0;
                default: break;
            }
        }
    }
    return 0;
}
