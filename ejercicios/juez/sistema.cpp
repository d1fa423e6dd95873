#include "ejercicios/juez/sistema.hpp"

#include <cerrno>
#include <chrono>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
// El unistd.h de macOS no la declara.
extern char**
    environ;  // NOLINT(*-avoid-non-const-global-variables, readability-redundant-declaration)
#endif

namespace juez {

namespace {

namespace fs = std::filesystem;

void escribirArchivo(const fs::path& ruta, std::string_view texto) {
    std::ofstream archivo{ruta, std::ios::binary};
    archivo.write(texto.data(), static_cast<std::streamsize>(texto.size()));
}

struct Archivos {
    fs::path entrada, salida, errores;
};

Archivos prepararArchivos(const fs::path& temporal, std::string_view entrada) {
    fs::create_directories(temporal);
    Archivos archivos{temporal / "entrada", temporal / "salida", temporal / "errores"};
    escribirArchivo(archivos.entrada, entrada);
    return archivos;
}

#ifdef _WIN32

// Un archivo abierto para que lo herede el programa.
HANDLE abrirParaHeredar(const fs::path& ruta, bool paraLeer) {
    SECURITY_ATTRIBUTES seHereda{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(ruta.c_str(), paraLeer ? GENERIC_READ : GENERIC_WRITE, FILE_SHARE_READ,
                       &seHereda, paraLeer ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// El tiempo de ejecución de C de Windows escribe un retorno de carro antes
// de cada salto de línea; los casos piden solo el salto.
std::string sinRetornos(std::string texto) {
    std::string resultado;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r' || i + 1 >= texto.size() || texto[i + 1] != '\n') {
            resultado += texto[i];
        }
    }
    return resultado;
}

#else

// Las señales que terminan un programa que falla, por su nombre.
std::string nombreDeSenal(int senal) {
    struct Nombre {
        int senal;
        const char* nombre;
    };
    constexpr Nombre nombres[] = {
        {SIGABRT, "SIGABRT"}, {SIGFPE, "SIGFPE"},   {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"},
        {SIGILL, "SIGILL"},   {SIGKILL, "SIGKILL"}, {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"},
    };
    for (const Nombre& nombre : nombres) {
        if (nombre.senal == senal) {
            return std::string{" ("} + nombre.nombre + ")";
        }
    }
    return "";
}

#endif

}  // namespace

std::string leerArchivo(const fs::path& ruta) {
    std::ifstream archivo{ruta, std::ios::binary};
    std::ostringstream contenido;
    contenido << archivo.rdbuf();
    return contenido.str();
}

fs::path rutaDe(std::string_view utf8) {
    std::u8string texto;
    for (const char c : utf8) {
        texto += static_cast<char8_t>(c);
    }
    return fs::path{texto};
}

std::string enUtf8(const fs::path& ruta) {
    std::string texto;
    for (const char8_t c : ruta.u8string()) {
        texto += static_cast<char>(c);
    }
    return texto;
}

std::string razonDe(const std::error_code& error) {
    if (error == std::errc::no_such_file_or_directory) {
        return "no existe";
    }
    if (error == std::errc::permission_denied) {
        return "no hay permiso";
    }
    if (error == std::errc::too_many_symbolic_link_levels) {
        return "es un bucle de enlaces";
    }
    if (error == std::errc::is_a_directory) {
        return "es una carpeta";
    }
    if (error == std::errc::read_only_file_system) {
        return "el disco es de solo lectura";
    }
    if (error == std::errc::no_space_on_device) {
        return "no queda espacio en el disco";
    }
    return error.message();
}

std::optional<std::string> leerEntero(const fs::path& ruta, std::string& porQue) {
    std::error_code error;
    const fs::file_status estado = fs::status(ruta, error);
    if (error) {
        porQue = razonDe(error);
        return std::nullopt;
    }
    if (!fs::is_regular_file(estado)) {
        porQue = "no es un archivo";
        return std::nullopt;
    }
    std::ifstream archivo{ruta, std::ios::binary};
    std::ostringstream contenido;
    if (archivo && !(contenido << archivo.rdbuf()).bad() && !archivo.bad()) {
        return contenido.str();
    }
    porQue = "no se puede leer";
    return std::nullopt;
}

#ifdef _WIN32

Resultado ejecutar(const fs::path& programa, std::string_view entrada, const fs::path& temporal) {
    const Archivos archivos = prepararArchivos(temporal, entrada);
    HANDLE de = abrirParaHeredar(archivos.entrada, true);
    HANDLE a = abrirParaHeredar(archivos.salida, false);
    HANDLE errores = abrirParaHeredar(archivos.errores, false);
    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = de;
    inicio.hStdOutput = a;
    inicio.hStdError = errores;
    PROCESS_INFORMATION proceso{};
    std::wstring linea = L"\"" + programa.wstring() + L"\"";
    const bool arranco = CreateProcessW(programa.c_str(), linea.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &inicio, &proceso) != 0;
    CloseHandle(de);
    CloseHandle(a);
    CloseHandle(errores);
    Resultado resultado;
    if (!arranco) {
        resultado.fin = Resultado::Fin::SIN_PROGRAMA;
        return resultado;
    }
    if (WaitForSingleObject(proceso.hProcess, segundosDeEjecucion * 1000) == WAIT_TIMEOUT) {
        TerminateProcess(proceso.hProcess, 1);
        WaitForSingleObject(proceso.hProcess, INFINITE);
        resultado.fin = Resultado::Fin::SIN_TERMINAR;
    }
    DWORD codigo = 0;
    GetExitCodeProcess(proceso.hProcess, &codigo);
    CloseHandle(proceso.hThread);
    CloseHandle(proceso.hProcess);
    // Un programa que una excepción de Windows termina (una división entera
    // por cero, un acceso a memoria que no es suya) sale con su código, que
    // empieza por 0xC.
    if (resultado.fin == Resultado::Fin::NORMAL && codigo >= 0xC0000000U) {
        constexpr const char* cifras = "0123456789ABCDEF";
        std::string hexadecimal;
        for (int i = 7; i >= 0; --i) {
            hexadecimal += cifras[(codigo >> (4 * i)) & 0xFU];
        }
        resultado.fin = Resultado::Fin::ANORMAL;
        resultado.porQue = "la excepción de Windows 0x" + hexadecimal;
    }
    resultado.estado = static_cast<int>(codigo);
    resultado.salida = sinRetornos(leerArchivo(archivos.salida));
    resultado.errores = sinRetornos(leerArchivo(archivos.errores));
    return resultado;
}

fs::path carpetaDelJuez(const char* /*comoSeLlamo*/) {
    // Una ruta más larga que el espacio dado vuelve cortada: con más, otra vez.
    std::wstring ruta(MAX_PATH, L'\0');
    for (;;) {
        const DWORD largo =
            GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size()));
        if (largo < ruta.size()) {
            ruta.resize(largo);
            return fs::path{ruta}.parent_path();
        }
        ruta.resize(ruta.size() * 2);
    }
}

void borrarPantalla(std::ostream& salida) {
    salida.flush();
    // Sin cls, que necesitaría un intérprete de comandos: la consola misma,
    // llena de espacios, con el cursor arriba. Lo que no es una consola no
    // se borra.
    HANDLE consola = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO pantalla{};
    if (GetConsoleScreenBufferInfo(consola, &pantalla) == 0) {
        return;
    }
    const auto celdas =
        static_cast<DWORD>(pantalla.dwSize.X) * static_cast<DWORD>(pantalla.dwSize.Y);
    const COORD origen{0, 0};
    DWORD escritas = 0;
    FillConsoleOutputCharacterW(consola, L' ', celdas, origen, &escritas);
    FillConsoleOutputAttribute(consola, pantalla.wAttributes, celdas, origen, &escritas);
    SetConsoleCursorPosition(consola, origen);
}

namespace {

// Un argumento como lo lee de la línea de comandos el tiempo de ejecución
// de C de Windows: entre comillas si lleva espacios o comillas, con las
// comillas de dentro y las barras que las preceden escapadas.
std::wstring citar(const std::wstring& argumento) {
    if (!argumento.empty() && argumento.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        return argumento;
    }
    std::wstring citado = L"\"";
    std::size_t barras = 0;
    for (const wchar_t c : argumento) {
        if (c == L'\\') {
            ++barras;
            continue;
        }
        citado.append(c == L'"' ? 2 * barras + 1 : barras, L'\\');
        citado += c;
        barras = 0;
    }
    citado.append(2 * barras, L'\\');
    return citado + L'"';
}

}  // namespace

FinDelComando ejecutarComando(const std::vector<std::string>& orden) {
    const fs::path programa = rutaDe(orden.front());
    std::wstring linea;
    for (const std::string& argumento : orden) {
        linea += (linea.empty() ? L"" : L" ") + citar(rutaDe(argumento).wstring());
    }
    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    PROCESS_INFORMATION proceso{};
    FinDelComando fin;
    if (CreateProcessW(programa.c_str(), linea.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &inicio, &proceso) == 0) {
        fin.porQue =
            razonDe(std::error_code{static_cast<int>(GetLastError()), std::system_category()});
        return fin;
    }
    WaitForSingleObject(proceso.hProcess, INFINITE);
    DWORD codigo = 0;
    GetExitCodeProcess(proceso.hProcess, &codigo);
    CloseHandle(proceso.hThread);
    CloseHandle(proceso.hProcess);
    fin.arranco = true;
    fin.estado = static_cast<int>(codigo);
    return fin;
}

std::optional<std::string> guardarEntero(const fs::path& ruta, std::string_view texto) {
    fs::path aparte = ruta;
    aparte += L"." + std::to_wstring(GetCurrentProcessId()) + L".temporal";
    {
        std::ofstream archivo{aparte, std::ios::binary};
        if (!archivo.write(texto.data(), static_cast<std::streamsize>(texto.size())).flush()) {
            std::error_code ignorado;
            fs::remove(aparte, ignorado);
            return "no se puede escribir " + enUtf8(aparte);
        }
    }
    if (MoveFileExW(aparte.c_str(), ruta.c_str(), MOVEFILE_REPLACE_EXISTING) == 0) {
        const std::error_code error{static_cast<int>(GetLastError()), std::system_category()};
        std::error_code ignorado;
        fs::remove(aparte, ignorado);
        return razonDe(error);
    }
    return std::nullopt;
}

#else

Resultado ejecutar(const fs::path& programa, std::string_view entrada, const fs::path& temporal) {
    const Archivos archivos = prepararArchivos(temporal, entrada);
    posix_spawn_file_actions_t acciones{};
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 0, archivos.entrada.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acciones, 1, archivos.salida.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&acciones, 2, archivos.errores.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string ruta = programa.string();
    char* argumentos[] = {ruta.data(), nullptr};
    pid_t pid = 0;
    const int fallo = posix_spawn(&pid, ruta.c_str(), &acciones, nullptr, argumentos, environ);
    posix_spawn_file_actions_destroy(&acciones);
    Resultado resultado;
    if (fallo != 0) {
        resultado.fin = Resultado::Fin::SIN_PROGRAMA;
        return resultado;
    }
    const auto limite =
        std::chrono::steady_clock::now() + std::chrono::seconds{segundosDeEjecucion};
    int estado = 0;
    while (waitpid(pid, &estado, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limite) {
            kill(pid, SIGKILL);
            waitpid(pid, &estado, 0);
            resultado.fin = Resultado::Fin::SIN_TERMINAR;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    if (resultado.fin == Resultado::Fin::NORMAL && WIFSIGNALED(estado)) {
        const int senal = WTERMSIG(estado);
        resultado.fin = Resultado::Fin::ANORMAL;
        resultado.porQue = "la señal " + std::to_string(senal) + nombreDeSenal(senal);
    }
    resultado.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    resultado.salida = leerArchivo(archivos.salida);
    resultado.errores = leerArchivo(archivos.errores);
    return resultado;
}

fs::path carpetaDelJuez(const char* comoSeLlamo) {
    std::error_code error;
    const fs::path propio = fs::canonical("/proc/self/exe", error);  // Linux
    return (error ? fs::absolute(comoSeLlamo) : propio).parent_path();
}

// Las secuencias de escape de los terminales: al principio, borrar la
// pantalla y lo que quedó arriba.
void borrarPantalla(std::ostream& salida) { salida << "\033[H\033[2J\033[3J" << std::flush; }

FinDelComando ejecutarComando(const std::vector<std::string>& orden) {
    std::vector<std::string> palabras = orden;
    std::vector<char*> argumentos;
    argumentos.reserve(palabras.size() + 1);
    for (std::string& palabra : palabras) {
        argumentos.push_back(palabra.data());
    }
    argumentos.push_back(nullptr);
    FinDelComando fin;
    pid_t pid = 0;
    const int fallo =
        posix_spawnp(&pid, argumentos[0], nullptr, nullptr, argumentos.data(), environ);
    if (fallo != 0) {
        fin.porQue = razonDe(std::error_code{fallo, std::generic_category()});
        return fin;
    }
    int estado = 0;
    while (waitpid(pid, &estado, 0) == -1 && errno == EINTR) {}
    fin.arranco = true;
    fin.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    return fin;
}

std::optional<std::string> guardarEntero(const fs::path& ruta, std::string_view texto) {
    fs::path aparte = ruta;
    aparte += "." + std::to_string(getpid()) + ".temporal";
    {
        std::ofstream archivo{aparte, std::ios::binary};
        if (!archivo.write(texto.data(), static_cast<std::streamsize>(texto.size())).flush()) {
            std::error_code ignorado;
            fs::remove(aparte, ignorado);
            return "no se puede escribir " + enUtf8(aparte);
        }
    }
    // rename() pone el archivo nuevo en el lugar del viejo de una vez.
    if (std::rename(aparte.c_str(), ruta.c_str()) != 0) {
        const std::error_code error{errno, std::generic_category()};
        std::error_code ignorado;
        fs::remove(aparte, ignorado);
        return razonDe(error);
    }
    return std::nullopt;
}

#endif

}  // namespace juez
