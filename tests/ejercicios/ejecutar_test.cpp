// The judge running hostile programs (tests/ejercicios/hostil.cpp) as it
// runs a learner's: what it makes of each, wording and all, and that no
// process of the program's tree outlives the run. Natively and, in the
// windows preset, under Wine.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "apoyo/casos.hpp"
#include "ejercicios/juez/casos.hpp"
#include "ejercicios/juez/sistema.hpp"
#include "ejercicios/juez/veredicto.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <thread>
#endif

namespace {

namespace fs = std::filesystem;
using juez::Resultado;
using namespace std::chrono_literals;

fs::path hostil() { return fs::path{HOSTIL}.make_preferred(); }

fs::path temporal() { return fs::temp_directory_path() / "juez_test"; }

// A case of the program, asking for an empty output and status 0.
juez::Caso unCaso(std::string salida = "") {
    juez::Caso caso;
    caso.nombre = "Hostil";
    caso.programa = "hostil";
    caso.salida = std::move(salida);
    return caso;
}

bool sigueVivo(long pid) {
#ifdef _WIN32
    HANDLE proceso = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
    if (proceso == nullptr) {
        return false;
    }
    const bool vivo = WaitForSingleObject(proceso, 0) == WAIT_TIMEOUT;
    CloseHandle(proceso);
    return vivo;
#else
    // A zombie left unreaped counts: the judge reaps what it kills.
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
#endif
}

// The pids a hostile program wrote, one a line.
std::vector<long> pidsEn(const std::string& texto) {
    std::vector<long> pids;
    std::istringstream lineas{texto};
    long pid = 0;
    while (lineas >> pid) {
        pids.push_back(pid);
    }
    return pids;
}

struct Hostil {
    const char* nombre;
    std::string que;  // its input
    std::chrono::milliseconds limite;
    Resultado::Fin fin;
    std::string dice;           // in what the judge says of it, paragraphs joined
    bool dejaProcesos = false;  // whether it writes the pids of processes it leaves
};

void PrintTo(const Hostil& hostil, std::ostream* os) { *os << hostil.nombre; }

// A paragraph's line ends are spaces to a reader.
std::string seguido(std::string texto) {
    std::replace(texto.begin(), texto.end(), '\n', ' ');
    return texto;
}

constexpr auto sinFin = 1500ms;
constexpr std::chrono::milliseconds normal = std::chrono::seconds{juez::segundosDeEjecucion};

const Hostil hostiles[] = {
    {"NoTermina", "sin-fin", sinFin, Resultado::Fin::SIN_TERMINAR,
     "El programa no termina: a los 10 segundos sigue en marcha y el juez lo detiene"},
    {"UnHijoQueIgnoraLasSenales", "hijo-terco", sinFin, Resultado::Fin::SIN_TERMINAR,
     "El programa no termina", true},
    {"UnNietoEnSuPropiaSesion", "nieto", normal, Resultado::Fin::NORMAL,
     "La salida estándar no coincide", true},
    {"EscribeSinFin", "escribe-sin-fin", normal, Resultado::Fin::DEMASIADA_SALIDA,
     "El programa escribe sin parar: su salida estándar pasa de 256 KiB en su línea "},
    {"AccedeAMemoriaAjena", "acceso", normal, Resultado::Fin::ANORMAL,
     "un acceso a memoria que no es del programa. El ejercicio pide que termine con el estado "
     "0."},
    {"DivideEntrePorCero", "division", normal, Resultado::Fin::ANORMAL,
     "una división entera por cero"},
#ifndef _WIN32
    // Wine ends a stack overflow without Windows' code for it, 0xC00000FD.
    {"DesbordaLaPila", "pila", normal, Resultado::Fin::ANORMAL, "la señal 11 (SIGSEGV)"},
#endif
    {"Aborta", "aborta", normal, Resultado::Fin::ABORTADO,
     "El programa termina en abort() (" +
#ifdef _WIN32
         std::string{"en Windows, el estado 3"} +
#else
         std::string{"la señal 6, SIGABRT"} +
#endif
         "), como cuando nadie captura una excepción, y el ejercicio pide que termine con el "
         "estado 0."},
    {"UnaExcepcionQueNadieCaptura", "excepcion", normal, Resultado::Fin::ABORTADO,
     "nadie me captura"},
};

class Hostiles : public testing::TestWithParam<Hostil> {};

TEST_P(Hostiles, ElJuezLoDiceYNoQuedaNingunProceso) {
    const Hostil& caso = GetParam();
    const Resultado resultado = juez::ejecutar(hostil(), caso.que, temporal(), caso.limite);
    EXPECT_EQ(resultado.fin, caso.fin) << resultado.estado << ": " << resultado.errores;
    EXPECT_LE(resultado.salida.size(), juez::bytesQueSeGuardan);
    const std::string dice = juez::diferencias(unCaso(), resultado);
    EXPECT_NE(seguido(dice).find(caso.dice), std::string::npos) << dice;
    if (caso.dejaProcesos) {
        const std::vector<long> pids = pidsEn(resultado.salida);
        EXPECT_FALSE(pids.empty()) << resultado.salida;
        for (const long pid : pids) {
            EXPECT_FALSE(sigueVivo(pid)) << pid;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Juez, Hostiles, testing::ValuesIn(hostiles), pruebas::porSuNombre);

// A program leading with its fault: what it wrote comes after.
TEST(Hostil, LoQueNoEsTerminarVaDelante) {
    const Resultado resultado = juez::ejecutar(hostil(), "sin-fin", temporal(), sinFin);
    EXPECT_TRUE(juez::diferencias(unCaso("algo"), resultado).starts_with("El programa no termina"));
}

// Nothing it writes reaches the terminal as the program wrote it: every
// control character is written visibly, and named by its number.
TEST(Hostil, NadaLlegaCrudoAlTerminal) {
    const Resultado resultado = juez::ejecutar(hostil(), "escapes", temporal());
    ASSERT_EQ(resultado.fin, Resultado::Fin::NORMAL);
    const std::string dice = juez::diferencias(unCaso("rojo\n"), resultado);
    EXPECT_NE(dice.find("    <0x1B>[2J<0x1B>[31mrojo<0x0D>Z<0x1B>[0m\n    <U+009B>31m<0x7F>\n"),
              std::string::npos)
        << dice;
    EXPECT_NE(seguido(dice).find("el programa escribe el byte 0x1B y el ejercicio pide «r»."),
              std::string::npos)
        << dice;
    const bool crudo = std::any_of(dice.begin(), dice.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte == 0x7F;
    });
    EXPECT_FALSE(crudo) << dice;
    EXPECT_EQ(dice.find("\xc2\x9b"), std::string::npos) << dice;
}

// In the list, but not a program that can be started: said apart from a
// program the list lacks, with why.
TEST(Hostil, UnProgramaQueNoSePuedeEjecutar) {
    const fs::path falso = temporal() / "no-es-un-programa.exe";
    fs::create_directories(temporal());
    std::ofstream{falso} << "hola\n";
    fs::permissions(falso, fs::perms::owner_all);
    const struct {
        fs::path programa;
        std::string porQue;
    } casos[] = {
        {temporal() / "no-existe.exe", "no existe"},
        {falso, "no es un programa que el sistema pueda ejecutar"},
    };
    for (const auto& caso : casos) {
        const Resultado resultado = juez::ejecutar(caso.programa, "", temporal());
        EXPECT_EQ(resultado.fin, Resultado::Fin::NO_ARRANCA) << caso.programa;
        const std::string dice = seguido(juez::diferencias(unCaso(), resultado));
        EXPECT_TRUE(dice.starts_with("No se puede ejecutar el programa hostil: ")) << dice;
        EXPECT_NE(dice.find(caso.porQue), std::string::npos) << dice;
    }
}

#ifndef _WIN32

// A judge ended from outside ends the program's tree first: it is in a
// session of its own, which no Ctrl-C of the learner's terminal reaches.
class ElJuezTermina : public testing::TestWithParam<int> {};

TEST_P(ElJuezTermina, YConElLoQueEjecuta) {
    const fs::path pids = temporal() / ("pids-" + std::to_string(getpid()));
    fs::create_directories(temporal());
    fs::remove(pids);
    const pid_t elJuez = fork();
    if (elJuez == 0) {
        juez::ejecutar(hostil(), "hijo-terco " + pids.string(), temporal());
        std::_Exit(0);
    }
    std::vector<long> vivos;
    for (int i = 0; i < 1000 && vivos.empty(); ++i) {
        std::this_thread::sleep_for(10ms);
        std::ifstream lista{pids};
        vivos = pidsEn(std::string{std::istreambuf_iterator<char>{lista}, {}});
    }
    ASSERT_FALSE(vivos.empty());
    kill(elJuez, GetParam());
    int estado = 0;
    waitpid(elJuez, &estado, 0);
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == GetParam()) << estado;
    for (const long pid : vivos) {
        EXPECT_FALSE(sigueVivo(pid)) << pid;
    }
}

INSTANTIATE_TEST_SUITE_P(Juez, ElJuezTermina, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& senal) {
                             return std::string{senal.param == SIGINT    ? "SIGINT"
                                                : senal.param == SIGTERM ? "SIGTERM"
                                                                         : "SIGHUP"};
                         });

#endif

}  // namespace
