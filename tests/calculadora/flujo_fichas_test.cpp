#include "calculadora/flujo_fichas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>
#include <tuple>
#include <vector>

#include "apoyo/casos.hpp"

namespace {

using calculadora::Ficha;
using calculadora::FlujoFichas;
using calculadora::OperandoDemasiadoGrande;

// A buffer that hands its text over a piece at a time, as a pipe or a
// terminal does: each time it is asked for more it shows the next trozo
// characters and no more. With trozo 0 it keeps no characters of its own at
// all: each one comes through underflow() and uflow().
class PorTrozos : public std::streambuf {
public:
    PorTrozos(std::string contenido, std::size_t tamano)
        : texto{std::move(contenido)}, trozo{tamano} {}

    // What is still unread.
    [[nodiscard]] std::string resto() const {
        return std::string{gptr(), egptr()} + texto.substr(posicion);
    }

protected:
    int_type underflow() override {
        if (posicion == texto.size()) {
            return traits_type::eof();
        }
        if (trozo == 0) {
            return traits_type::to_int_type(texto[posicion]);
        }
        const std::size_t fin = std::min(texto.size(), posicion + trozo);
        setg(texto.data() + posicion, texto.data() + posicion, texto.data() + fin);
        posicion = fin;
        return traits_type::to_int_type(*gptr());
    }

    int_type uflow() override {
        if (trozo != 0) {
            return std::streambuf::uflow();
        }
        return posicion == texto.size() ? traits_type::eof()
                                        : traits_type::to_int_type(texto[posicion++]);
    }

private:
    std::string texto;
    std::size_t trozo;
    std::size_t posicion = 0;  // the first character not yet shown
};

// The items as the expression would spell them: "12 5 + f"; "error" where
// reading threw OperandoDemasiadoGrande.
std::string leerTodo(FlujoFichas& fichas) {
    std::string leido;
    for (;;) {
        Ficha ficha;
        try {
            ficha = fichas.siguiente();
        } catch (const OperandoDemasiadoGrande&) {
            return leido + "error";
        }
        switch (ficha.tipo) {
            case Ficha::Tipo::OPERANDO: leido += std::to_string(ficha.operando) + " "; break;
            case Ficha::Tipo::OPERADOR:
                leido += std::string{calculadora::simbolo(ficha.operacion)} + " ";
                break;
            case Ficha::Tipo::RESULTADO: return leido + "f";
            case Ficha::Tipo::FIN_DE_ENTRADA: return leido + "fin";
        }
    }
}

struct Lectura {
    const char* nombre;
    std::string entrada;
    std::string fichas;
    std::string resto;  // what stays in the stream
};

void PrintTo(const Lectura& lectura, std::ostream* os) {
    *os << lectura.nombre << " (\"" << lectura.entrada << "\")";
}

// Each of these is read over a buffer that hands the input over in pieces
// of 1, 2, 3 and 5 characters, and over one that keeps none: operands split
// across pieces, an f at the end of a piece, the rest after the f given back.
const Lectura lecturas[] = {
    {"Suma", "12 5 + f resto", "12 5 + f", " resto"},
    {"SinEspacios", "12,5+f99", "12 5 + f", "99"},
    {"OperandoPartido", "1234567 89*f", "1234567 89 * f", ""},
    {"FAlFinalDeTrozosDe1Y2", "1f+", "1 f", "+"},
    {"FAlFinalDeTrozosDe1Y3", "1 f+", "1 f", "+"},
    {"FAlFinalDeTrozosDe1Y5", "123 f+", "123 f", "+"},
    {"FAlFinalDeTrozosDe1Y2Y3", "1234 f+", "1234 f", "+"},
    {"MayorOperando", "2147483647 f", "2147483647 f", ""},
    {"OperandoDemasiadoGrande", "2147483648 f", "error", " f"},
    {"SinF", "12 5 -\n", "12 5 - fin", ""},
    {"Vacia", "", "fin", ""},
};

class LecturaPorTrozos : public testing::TestWithParam<std::tuple<Lectura, std::size_t>> {};

TEST_P(LecturaPorTrozos, DaLasFichasYDejaElResto) {
    const auto& [lectura, trozo] = GetParam();
    PorTrozos bufer{lectura.entrada, trozo};
    std::istream entrada{&bufer};
    {
        FlujoFichas fichas{entrada};
        EXPECT_EQ(leerTodo(fichas), lectura.fichas);
    }
    EXPECT_EQ(bufer.resto(), lectura.resto);
}

std::string nombreDeLectura(const testing::TestParamInfo<std::tuple<Lectura, std::size_t>>& info) {
    const auto& [lectura, trozo] = info.param;
    return std::string{lectura.nombre} +
           (trozo == 0 ? "_SinBufer" : "_TrozosDe" + std::to_string(trozo));
}

INSTANTIATE_TEST_SUITE_P(Lecturas, LecturaPorTrozos,
                         testing::Combine(testing::ValuesIn(lecturas),
                                          testing::Values(1, 2, 3, 5, 0)),
                         nombreDeLectura);

// Operands just past the largest, 2147483647, are refused, however close:
// a slip in the bound would let one wrap around to a negative value.
class OperandoFueraDeRango : public testing::TestWithParam<std::int64_t> {};

TEST_P(OperandoFueraDeRango, SeRechaza) {
    std::istringstream entrada{std::to_string(GetParam()) + " f"};
    FlujoFichas fichas{entrada};
    try {
        const Ficha ficha = fichas.siguiente();
        FAIL() << "read as " << ficha.operando;
    } catch (const OperandoDemasiadoGrande&) {
        SUCCEED();
    }
}

std::vector<std::int64_t> justoPasadoElMaximo() {
    std::vector<std::int64_t> valores;
    for (std::int64_t paso = 1; paso <= 12; ++paso) {
        valores.push_back(2147483647 + paso);
        valores.push_back(4294967295 + paso);  // would wrap to a small value
    }
    valores.push_back(9999999999);
    valores.push_back(21474836470);
    return valores;
}

INSTANTIATE_TEST_SUITE_P(Limite, OperandoFueraDeRango, testing::ValuesIn(justoPasadoElMaximo()),
                         [](const auto& prueba) { return std::to_string(prueba.param); });

}  // namespace
