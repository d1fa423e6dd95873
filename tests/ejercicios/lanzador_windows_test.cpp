// The judge's compiler launcher as a Windows program, in front of a fake
// compiler (compilador_falso.cpp): the compiler's bytes and status pass
// through untouched, its arguments reach it as they were given, whatever
// the ANSI code page, and the explanation comes after, in the console's
// encoding, with the line of a source under a folder with accents.

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "apoyo/texto_esperado.hpp"

namespace {

namespace fs = std::filesystem;

struct Fin {
    std::string salida;
    std::string errores;
    DWORD estado = 0;
};

std::string leer(const fs::path& ruta) {
    std::ifstream archivo{ruta, std::ios::binary};
    std::ostringstream texto;
    texto << archivo.rdbuf();
    return texto.str();
}

// Runs the command line as given, in the test's console, its outputs into
// files, read back.
Fin ejecutar(const fs::path& programa, std::wstring linea, const fs::path& carpeta) {
    SECURITY_ATTRIBUTES heredable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto crear = [&](const std::wstring& nombre) {
        HANDLE archivo = CreateFileW((carpeta / nombre).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                     &heredable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        EXPECT_NE(archivo, INVALID_HANDLE_VALUE) << GetLastError();
        return archivo;
    };
    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdOutput = crear(L"salida");
    inicio.hStdError = crear(L"errores");
    PROCESS_INFORMATION proceso{};
    Fin fin;
    EXPECT_NE(CreateProcessW(programa.c_str(), linea.data(), nullptr, nullptr, TRUE, 0, nullptr,
                             nullptr, &inicio, &proceso),
              0)
        << GetLastError();
    WaitForSingleObject(proceso.hProcess, INFINITE);
    GetExitCodeProcess(proceso.hProcess, &fin.estado);
    CloseHandle(proceso.hThread);
    CloseHandle(proceso.hProcess);
    CloseHandle(inicio.hStdOutput);
    CloseHandle(inicio.hStdError);
    fin.salida = leer(carpeta / L"salida");
    fin.errores = leer(carpeta / L"errores");
    return fin;
}

// A path as CMake writes it, with /: in UTF-8, and quoted for a command line.
std::string enUtf8(const fs::path& ruta) {
    const std::u8string texto = ruta.generic_u8string();
    return {texto.begin(), texto.end()};
}
std::wstring citado(const fs::path& ruta) { return L"\"" + ruta.generic_wstring() + L"\""; }

struct Caso {
    const wchar_t* primero;  // the fake's first argument
    DWORD estado;
    const char* explica;  // what the explanation must say, or nothing after the compiler's
};

TEST(LanzadorEnWindows, DejaPasarAlCompiladorYExplicaDespues) {
    // A console of its own for the programs, as a build from cmd has: one
    // that each program made would hold its handles open after it ends.
    AllocConsole();
    // Ř is in no code page of Western Europe's or Latin America's.
    const fs::path carpeta = fs::absolute(fs::path{COPIAS} / L"Jos\u00e9 N\u00fa\u00f1ez \u0158");
    fs::create_directories(carpeta);
    const fs::path fuente = carpeta / L"a b.cpp";
    std::ofstream{fuente, std::ios::binary} << "int main() {\n    int x = 1\n"
                                               "    return x; // ¡Olé!\n}\n";
    const fs::path lanzador = fs::absolute(LANZADOR);
    const fs::path falso = fs::absolute(FALSO);
    // Quoted as Windows' C runtime reads them: a quote escaped, backslashes
    // doubled only before a quote, an empty argument.
    const std::wstring argumentos = citado(fuente) +
                                    L" \"-DTEXTO=\\\"dos palabras\\\"\" \"C:\\ruta con\\\\\""
                                    L" \"\u00d1and\u00fa \u0158\" \"\" x\\\"y";
    const std::string comoLlegan = "[" + enUtf8(fuente) +
                                   "][-DTEXTO=\"dos palabras\"][C:\\ruta con\\]"
                                   "[Ñandú Ř][][x\"y]\r\n";
    for (const Caso caso : {Caso{L"--falla", 1, "En a b.cpp, línea 2, columna 14: falta un punto"},
                            Caso{L"--bien", 0, ""}}) {
        SCOPED_TRACE(caso.estado);
        const std::wstring orden = citado(falso) + L" " + caso.primero + L" " + argumentos;
        const Fin solo = ejecutar(falso, orden, carpeta);
        const Fin conElJuez = ejecutar(
            lanzador,
            citado(lanzador) + L" " +
                citado(fs::absolute(fs::path{EJEMPLOS_FUENTES} / "ejercicios/juez/errores.toml")) +
                L" " + citado(carpeta) + L" " + orden,
            carpeta);
        EXPECT_EQ(solo.estado, caso.estado);
        EXPECT_EQ(conElJuez.estado, solo.estado);
        EXPECT_EQ(solo.salida, "[" + enUtf8(caso.primero) + "]" + comoLlegan);
        EXPECT_PRED_FORMAT2(pruebas::mismosBytes, conElJuez.salida, solo.salida);
        if (*caso.explica == '\0') {
            EXPECT_PRED_FORMAT2(pruebas::mismosBytes, conElJuez.errores, solo.errores);
            continue;
        }
        ASSERT_PRED_FORMAT2(pruebas::mismosBytes,
                            std::string_view{conElJuez.errores}.substr(0, solo.errores.size()),
                            solo.errores);
        const std::string_view despues =
            std::string_view{conElJuez.errores}.substr(solo.errores.size());
        EXPECT_TRUE(despues.starts_with("\r\n")) << pruebas::legible(despues);
        EXPECT_NE(despues.find(pruebas::enConsola(caso.explica)), std::string::npos)
            << pruebas::legible(despues);
    }
    fs::remove_all(carpeta);
}

}  // namespace
