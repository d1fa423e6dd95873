/* The floor for the calculator's instruction count: the least work that
 * computes the same value. It reads standard input in blocks, turns runs of
 * digits into operands on an array stack, applies + - * / and stops at f.
 * No error handling, no checks: for the benchmark only. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

/* The stack, as deep as the address space lets it be: reserved, not taken,
 * so that only the pages the operands reach are ever touched. It takes any
 * depth the calculator takes, and the loop stays as it was, with no bound
 * check to count. */
static uint32_t* reservarPila(void) {
    for (size_t bytes = (size_t)1 << 46; bytes >= (size_t)1 << 20; bytes /= 2) {
        void* reserva = mmap(NULL, bytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (reserva != MAP_FAILED) {
            return reserva;
        }
    }
    return NULL;
}

int main(void) {
    static char bloque[1 << 16];
    uint32_t* const pila = reservarPila();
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
