/*
 * Runs the RPN calculator on each row's input and compares its output, errors and exit status with
 * the row. Three tables feed the same parameterized test: expressions that are shown, inputs that
 * end before an f, and errors. The expected texts are converted from UTF-8 to the console's
 * encoding before the bytes are compared. A separate test checks what a run leaves unread in its
 * input file.
 */
#include <gtest/gtest.h>

#include <string>

#include "apoyo/casos.hpp"
#include "apoyo/texto_esperado.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::enConsola;
using pruebas::mismosBytes;
using pruebas::Programa;

constexpr std::string_view banner =
    "Ejercicio 14: ejemplo de calculadora RPN.\n"
    "Una expresión legal RPN es: 12 5 + f\n"
    "que suma 12 con 5.\n\n> ";

// The texts in UTF-8, as people read them.
struct Caso {
    const char* nombre;
    std::string entrada;
    std::string salida;  // after the banner
    std::string errores;
    int estado;
};

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nombre << " (input \"" << pruebas::legible(caso.entrada) << "\")";
}

class Calculadora : public testing::TestWithParam<Caso> {};

TEST_P(Calculadora, EscribeLoEsperado) {
    const Caso& caso = GetParam();
    const pruebas::Resultado resultado = pruebas::ejecutar(Programa::CALCULADORA_RPN, caso.entrada);
    // The banner is expected even of a run that ends in an error, so a row gives only what follows
    // it.
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.salida,
                        pruebas::comoLoEscribe(enConsola(std::string{banner} + caso.salida)));
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.errores,
                        pruebas::comoLoEscribe(enConsola(caso.errores)));
    EXPECT_EQ(resultado.estado, caso.estado);
}

// Arithmetic wraps: 2147483647 + 1 gives -2147483648, and dividing that by 0 - 1 gives -2147483648
// again, a quotient that overflows a plain int division. The literals with high bytes are split
// because a hex escape takes every hex digit after it, and both 5 and f are hex digits.
const Caso expresiones[] = {
    {"Suma", "12 5 + f", "17\n\n", "", 0},
    {"Resta", "12 5 - f", "7\n\n", "", 0},
    {"RestaNegativa", "5 12 - f", "-7\n\n", "", 0},
    {"SumaYProducto", "3 4 + 2 * f", "14\n\n", "", 0},
    {"Cociente", "7 2 / f", "3\n\n", "", 0},
    {"FMayusculaMuestraSoloLaCima", "12 5 + 3 F", "3\n\n", "", 0},
    {"SinEspaciosYConComa", "12,5+f", "17\n\n", "", 0},
    {"ElPuntoSeparaDosOperandos", "12.5+f", "17\n\n", "", 0},
    {"LetraIgnorada", "1 2 x + f", "3\n\n", "", 0},
    {"BytesAltosIgnorados",
     "12\xA0\xFF"
     "5+\x80"
     "f",
     "17\n\n", "", 0},
    // The first byte of a read, 0xFF in code page 850 (a no-break space), is
    // no end of the input, however a char is widened.
    {"ByteFFAlPrincipio",
     "\xFF"
     "12 5 + f\n",
     "17\n\n", "", 0},
    // Ctrl-Z, the end of a text file to Windows, is a byte like any other.
    {"CtrlZEnMedio", "1 2 \x1A + f\n", "3\n\n", "", 0},
    {"CuatroLineas", "12\n5\n+\nf\n", "17\n\n", "", 0},
    {"LoQueSigueALaFNoCuenta", "1 f 2 + /", "1\n\n", "", 0},
    {"TodasLasCifras", "1234567890 987654321 - f", "246913569\n\n", "", 0},
    {"CeroALaDerecha", "5 0 - 0 + 3 0 * + f", "5\n\n", "", 0},
    {"MayorOperando", "2147483647 f", "2147483647\n\n", "", 0},
    {"CerosALaIzquierda", "0000000000002147483647 f", "2147483647\n\n", "", 0},
    {"SumaQueDesborda", "2147483647 1 + f", "-2147483648\n\n", "", 0},
    {"MinimoEntreMenosUno", "2147483647 1 + 0 1 - / f", "-2147483648\n\n", "", 0},
};

INSTANTIATE_TEST_SUITE_P(Expresiones, Calculadora, testing::ValuesIn(expresiones),
                         pruebas::porSuNombre);

// Without an f nothing is shown after the banner, not even the 17 that 12 5 + has computed, and
// the status is still 0.
const Caso finesDeEntrada[] = {
    {"SinF", "12 5 +", "", "", 0},
    {"Vacia", "", "", "", 0},
    {"SoloBlancos", " \t\r\n\v\f", "", "", 0},
};

INSTANTIATE_TEST_SUITE_P(FinDeEntrada, Calculadora, testing::ValuesIn(finesDeEntrada),
                         pruebas::porSuNombre);

// These strings are initialized at run time in the order of the file, so they must stay above the
// table that copies them.
const std::string demasiadoGrande = "Error: el número es demasiado grande (máximo 2147483647).\n";
const std::string porCero = "Error: no puedo dividir por cero.\n";

// An operand of 2147483648, one above the maximum, is an error, though a sum may wrap past it. In
// 3 4 * * the first product leaves only 12, so the second lacks an operand.
const Caso errores[] = {
    {"OperandoDemasiadoGrande", "2147483648 f", "", demasiadoGrande, 1},
    {"OperandoLarguisimo", "1 99999999999999999999999999 + f", "", demasiadoGrande, 1},
    {"SumaSinOperandos", "+ 1 2 f", "", "Error: el operador + necesita dos operandos.\n", 1},
    {"RestaConUnOperando", "1 - f", "", "Error: el operador - necesita dos operandos.\n", 1},
    {"ProductoConUnOperando", "3 4 * * f", "", "Error: el operador * necesita dos operandos.\n", 1},
    {"CocienteSinOperandos", "/", "", "Error: el operador / necesita dos operandos.\n", 1},
    {"FSinValores", "f", "", "Error: no hay ningún valor que mostrar.\n", 1},
    {"DivisionPorCero", "1 0 / f", "", porCero, 1},
    {"DivisionPorUnCeroCalculado", "8 2 2 - / f", "", porCero, 1},
};

INSTANTIATE_TEST_SUITE_P(Errores, Calculadora, testing::ValuesIn(errores), pruebas::porSuNombre);

// From a file, what follows the f is left for whoever reads the file next,
// as in { calculadora_rpn; cat; } < file; no pause reads its key from it.
TEST(Calculadora, DejaEnElFicheroLoQueSigueALaF) {
    if (pruebas::programasDeLaWeb()) {
        GTEST_SKIP() << "node cannot move a file's offset back";
    }
    const pruebas::Resultado resultado =
        pruebas::ejecutar(Programa::CALCULADORA_RPN, "12 5 + f y\x1A lo que sigue\n");
    EXPECT_EQ(resultado.estado, 0);
    // The rest begins at the space right after the f.
    EXPECT_PRED_FORMAT2(mismosBytes, resultado.restoDeLaEntrada, " y\x1A lo que sigue\n");
}

}  // namespace
