#include <gtest/gtest.h>

#include <string>

#include "apoyo/texto_esperado.hpp"
#include "e2e/programas.hpp"

namespace {

using pruebas::enConsola;
using pruebas::Programa;

const std::string banner = enConsola(
    "Ejercicio 14: ejemplo de calculadora RPN.\n"
    "Una expresión legal RPN es: 12 5 + f\n"
    "que suma 12 con 5.\n\n> ");

struct Caso {
    const char* nombre;
    std::string entrada;
    std::string salida;   // after the banner
    std::string errores;  // in UTF-8, as read
    int estado;
};

void PrintTo(const Caso& caso, std::ostream* os) { *os << caso.nombre; }

class Calculadora : public testing::TestWithParam<Caso> {};

TEST_P(Calculadora, EscribeLoEsperado) {
    const Caso& caso = GetParam();
    const pruebas::Resultado resultado = pruebas::ejecutar(Programa::calculadoraRpn, caso.entrada);
    // It pauses after its result and after an error, not at the quiet end.
    const bool pausa = caso.estado == 1 || !caso.salida.empty();
    EXPECT_EQ(resultado.salida, pruebas::salidaEsperada(banner + caso.salida, pausa));
    EXPECT_EQ(resultado.errores, pruebas::comoLoEscribe(enConsola(caso.errores)));
    EXPECT_EQ(resultado.estado, caso.estado);
}

auto nombre = [](const auto& caso) { return std::string{caso.param.nombre}; };

INSTANTIATE_TEST_SUITE_P(
    Expresiones, Calculadora,
    testing::Values(Caso{"Suma", "12 5 + f", "17\n\n", "", 0},
                    Caso{"Resta", "12 5 - f", "7\n\n", "", 0},
                    Caso{"RestaNegativa", "5 12 - f", "-7\n\n", "", 0},
                    Caso{"SumaYProducto", "3 4 + 2 * f", "14\n\n", "", 0},
                    Caso{"Cociente", "7 2 / f", "3\n\n", "", 0},
                    Caso{"FMayusculaMuestraSoloLaCima", "12 5 + 3 F", "3\n\n", "", 0},
                    Caso{"SinEspaciosYConComa", "12,5+f", "17\n\n", "", 0},
                    Caso{"ElPuntoSeparaDosOperandos", "12.5+f", "17\n\n", "", 0},
                    Caso{"LetraIgnorada", "1 2 x + f", "3\n\n", "", 0},
                    Caso{"BytesAltosIgnorados",
                         "12\xA0\xFF"
                         "5+\x80"
                         "f",
                         "17\n\n", "", 0},
                    Caso{"CuatroLineas", "12\n5\n+\nf\n", "17\n\n", "", 0},
                    Caso{"LoQueSigueALaFNoCuenta", "1 f 2 + /", "1\n\n", "", 0},
                    Caso{"TodasLasCifras", "1234567890 987654321 - f", "246913569\n\n", "", 0},
                    Caso{"CeroALaDerecha", "5 0 - 0 + 3 0 * + f", "5\n\n", "", 0},
                    Caso{"MayorOperando", "2147483647 f", "2147483647\n\n", "", 0},
                    Caso{"CerosALaIzquierda", "0000000000002147483647 f", "2147483647\n\n", "", 0},
                    Caso{"SumaQueDesborda", "2147483647 1 + f", "-2147483648\n\n", "", 0},
                    Caso{"MinimoEntreMenosUno", "2147483647 1 + 0 1 - / f", "-2147483648\n\n", "",
                         0}),
    nombre);

INSTANTIATE_TEST_SUITE_P(FinDeEntrada, Calculadora,
                         testing::Values(Caso{"SinF", "12 5 +", "", "", 0},
                                         Caso{"Vacia", "", "", "", 0},
                                         Caso{"SoloBlancos", " \t\r\n\v\f", "", "", 0}),
                         nombre);

INSTANTIATE_TEST_SUITE_P(
    Errores, Calculadora,
    testing::Values(
        Caso{"OperandoDemasiadoGrande", "2147483648 f", "",
             "Error: el número es demasiado grande (máximo 2147483647).\n", 1},
        Caso{"OperandoLarguisimo", "1 99999999999999999999999999 + f", "",
             "Error: el número es demasiado grande (máximo 2147483647).\n", 1},
        Caso{"SumaSinOperandos", "+ 1 2 f", "", "Error: el operador + necesita dos operandos.\n",
             1},
        Caso{"RestaConUnOperando", "1 - f", "", "Error: el operador - necesita dos operandos.\n",
             1},
        Caso{"ProductoConUnOperando", "3 4 * * f", "",
             "Error: el operador * necesita dos operandos.\n", 1},
        Caso{"CocienteSinOperandos", "/", "", "Error: el operador / necesita dos operandos.\n", 1},
        Caso{"FSinValores", "f", "", "Error: no hay ningún valor que mostrar.\n", 1},
        Caso{"DivisionPorCero", "1 0 / f", "", "Error: no puedo dividir por cero.\n", 1},
        Caso{"DivisionPorUnCeroCalculado", "8 2 2 - / f", "", "Error: no puedo dividir por cero.\n",
             1}),
    nombre);

TEST(Calculadora, LosTextosSonLosBytesDeSuCodificacion) {
    const pruebas::Resultado resultado = pruebas::ejecutar(Programa::calculadoraRpn, "f");
    EXPECT_NE(resultado.salida.find(pruebas::segunCodificacion("Una expresi\xA2n legal",
                                                               "Una expresi\xC3\xB3n legal")),
              std::string::npos);
    EXPECT_EQ(resultado.errores, pruebas::comoLoEscribe(pruebas::segunCodificacion(
                                     "Error: no hay ning\xA3n valor que mostrar.\n",
                                     "Error: no hay ning\xC3\xBAn valor que mostrar.\n")));
}

TEST(Calculadora, EnWindowsPausaConElPauseDelSistema) {
    if (!pruebas::programasDeWindows()) {
        GTEST_SKIP() << "only Windows has a pause command";
    }
    const std::string pausa = pruebas::salidaEsperada("", true);
    ASSERT_FALSE(pausa.empty());
    EXPECT_TRUE(
        pruebas::ejecutar(Programa::calculadoraRpn, "1 f").salida.ends_with("1\r\n\r\n" + pausa));
}

}  // namespace
