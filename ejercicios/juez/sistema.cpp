/*
 * Runs a program as a child process with its three standard streams tied to files, then gathers
 * its output and its ending into a Resultado. Both platform halves follow the same path: write the
 * input file, start the child, wait up to segundosDeEjecucion seconds, classify the ending, and
 * read the output files back. The file names inside the temporary folder are fixed, so each run
 * overwrites the previous one and two simultaneous runs must not share a folder. The remaining
 * functions locate the judge's own folder, clear the console and run shell commands.
 */
#include "ejercicios/juez/sistema.hpp"

#include <chrono>
#include <cstdlib>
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
// El unistd.h de macOS no la declara.
extern char**
    environ;  // NOLINT(*-avoid-non-const-global-variables, readability-redundant-declaration)
#endif

namespace juez {

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as given; text mode on Windows would turn each "\n" into "\r\n". The
// stream closes on return, before the child opens the file.
void escribirArchivo(const fs::path& ruta, std::string_view texto) {
    std::ofstream archivo{ruta, std::ios::binary};
    archivo.write(texto.data(), static_cast<std::streamsize>(texto.size()));
}

struct Archivos {
    fs::path entrada, salida, errores;
};

// Writes only the input; the two output files are created or emptied when they are opened for the
// child, so old output never mixes with new.
Archivos prepararArchivos(const fs::path& temporal, std::string_view entrada) {
    fs::create_directories(temporal);
    Archivos archivos{temporal / "entrada", temporal / "salida", temporal / "errores"};
    escribirArchivo(archivos.entrada, entrada);
    return archivos;
}

#ifdef _WIN32

// Un archivo abierto para que lo herede el programa.
HANDLE abrirParaHeredar(const fs::path& ruta, bool paraLeer) {
    // The TRUE makes the handle inheritable; without it the child could not use the handles named
    // in its startup data.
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
        // Drops a "\r" only when "\n" follows: "a\r\nb" becomes "a\nb", while "a\rb" and a final
        // "\r" stay as they are.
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
    // A signal outside the table adds nothing, so the caller's message keeps just the number.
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
    // CreateProcessW may modify its command line, hence a writable string; the quotes keep a path
    // with spaces as one argument.
    std::wstring linea = L"\"" + programa.wstring() + L"\"";
    const bool arranco = CreateProcessW(programa.c_str(), linea.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &inicio, &proceso) != 0;
    // The child has its own inherited copies, so these are released whether or not it started,
    // ahead of the early return.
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
        // Termination is asynchronous: wait for the real end before asking for the exit code and
        // reading the files.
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
        // Takes four bits at a time from the top: for 0xC0000094, i = 7 gives C, i = 1 gives 9 and
        // i = 0 gives 4.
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
    std::wstring ruta(MAX_PATH, L'\0');
    // The call returns the length written, which trims the unused zeros from the buffer.
    ruta.resize(GetModuleFileNameW(nullptr, ruta.data(), static_cast<DWORD>(ruta.size())));
    return fs::path{ruta}.parent_path();
}

void borrarPantalla(std::ostream& salida) {
    // Another process does the clearing, so pending text must go out first or it would appear
    // afterwards.
    salida.flush();
    std::system("cls");
}

bool ejecutarComando(const std::string& comando) {
    // cmd.exe quita las comillas primera y última de la línea: otras por
    // fuera guardan las de dentro.
    return std::system(("\"" + comando + "\"").c_str()) == 0;
}

#else

Resultado ejecutar(const fs::path& programa, std::string_view entrada, const fs::path& temporal) {
    const Archivos archivos = prepararArchivos(temporal, entrada);
    posix_spawn_file_actions_t acciones{};
    posix_spawn_file_actions_init(&acciones);
    // These actions take place in the child before the program starts, so the judge's own
    // descriptors 0, 1 and 2 stay untouched.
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
    // A steady clock keeps the limit right even if the system time is changed during the run.
    const auto limite =
        std::chrono::steady_clock::now() + std::chrono::seconds{segundosDeEjecucion};
    int estado = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running; once it ends, estado is
    // filled and the loop stops.
    while (waitpid(pid, &estado, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limite) {
            kill(pid, SIGKILL);
            // This blocking wait collects the killed child, leaving no zombie, and fills estado
            // for the lines below.
            waitpid(pid, &estado, 0);
            resultado.fin = Resultado::Fin::SIN_TERMINAR;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    // The check on fin keeps the judge's own SIGKILL after a timeout from being reported as a
    // failure of the program.
    if (resultado.fin == Resultado::Fin::NORMAL && WIFSIGNALED(estado)) {
        const int senal = WTERMSIG(estado);
        resultado.fin = Resultado::Fin::ANORMAL;
        resultado.porQue = "la señal " + std::to_string(senal) + nombreDeSenal(senal);
    }
    // Uses the shells' convention for signals: SIGKILL, 9, gives 137.
    resultado.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
    resultado.salida = leerArchivo(archivos.salida);
    resultado.errores = leerArchivo(archivos.errores);
    return resultado;
}

fs::path carpetaDelJuez(const char* comoSeLlamo) {
    std::error_code error;
    const fs::path propio = fs::canonical("/proc/self/exe", error);  // Linux
    // Where /proc does not exist, as on macOS, the name from the command line is resolved against
    // the current directory, so call this before changing directory.
    return (error ? fs::absolute(comoSeLlamo) : propio).parent_path();
}

// Las secuencias de escape de los terminales: al principio, borrar la
// pantalla y lo que quedó arriba.
void borrarPantalla(std::ostream& salida) { salida << "\033[H\033[2J\033[3J" << std::flush; }

bool ejecutarComando(const std::string& comando) { return std::system(comando.c_str()) == 0; }

#endif

}  // namespace juez
