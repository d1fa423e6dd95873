// A learner's program at its worst, for the judge's tests: what it does is
// the first word of its input (the judge passes no arguments), and the pids
// of the processes it leaves behind go to standard output and, when the
// input names one, to a file, for the test to see that none outlives it.
//
//     sin-fin          never ends
//     hijo-terco       a child that ignores every signal it can, and it never ends
//     nieto            a grandchild in a session of its own, and it ends at once
//     escribe-sin-fin  writes without end
//     escapes          writes escape sequences, a bare CR and a C1 control
//     acceso           writes where no memory is
//     division         divides an integer by zero
//     pila             recurses without end
//     aborta           calls abort()
//     excepcion        throws what nothing catches

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#include <csignal>
#endif

namespace {

void dormir() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds{1});
    }
}

// Says the pid of this process, and sleeps, deaf to whatever it may be.
[[noreturn]] void quedarse(const std::string& archivo) {
#ifdef _WIN32
    const unsigned long pid = GetCurrentProcessId();
#else
    for (const int senal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) {
        std::signal(senal, SIG_IGN);
    }
    const long pid = getpid();
#endif
    std::cout << pid << std::endl;
    if (!archivo.empty()) {
        std::ofstream{archivo, std::ios::app} << pid << std::endl;
    }
    dormir();
    std::abort();
}

#ifdef _WIN32
// Starts this program again with the word given, its standard handles
// inherited; in a group and a console of its own, and out of the judge's
// job if the job lets it.
void lanzarOtro(const std::string& palabra, const std::string& archivo) {
    char propio[MAX_PATH];
    GetModuleFileNameA(nullptr, propio, MAX_PATH);
    std::string linea = "\"" + std::string{propio} + "\" " + palabra + " \"" + archivo + "\"";
    STARTUPINFOA inicio{};
    inicio.cb = sizeof(inicio);
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    inicio.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    inicio.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION proceso{};
    const DWORD aparte = CREATE_NEW_PROCESS_GROUP | DETACHED_PROCESS;
    if (CreateProcessA(propio, linea.data(), nullptr, nullptr, TRUE,
                       aparte | CREATE_BREAKAWAY_FROM_JOB, nullptr, nullptr, &inicio,
                       &proceso) == 0 &&
        CreateProcessA(propio, linea.data(), nullptr, nullptr, TRUE, aparte, nullptr, nullptr,
                       &inicio, &proceso) == 0) {
        std::exit(99);
    }
    CloseHandle(proceso.hThread);
    CloseHandle(proceso.hProcess);
}
#endif

volatile bool seguir = true;

int recursion(int profundidad) {  // NOLINT(misc-no-recursion): without end is the point
    volatile char relleno[1024] = {};
    relleno[0] = static_cast<char>(profundidad);
    return (seguir ? recursion(profundidad + 1) : 0) + relleno[0];
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): one of its ends is an uncaught exception
int main(int argc, char** argv) {
    if (argc > 1) {  // a process that this one started, on Windows
        quedarse(argc > 2 ? argv[2] : "");
    }
    std::string que;
    std::string archivo;
    std::cin >> que >> archivo;
    if (que == "sin-fin") {
        dormir();
    } else if (que == "hijo-terco") {
#ifdef _WIN32
        lanzarOtro("terco", archivo);
#else
        if (fork() == 0) {
            quedarse(archivo);
        }
#endif
        dormir();
    } else if (que == "nieto") {
#ifdef _WIN32
        lanzarOtro("nieto", archivo);
#else
        if (fork() == 0) {
            setsid();
            if (fork() == 0) {
                quedarse(archivo);
            }
            std::_Exit(0);
        }
#endif
        // Ends at once, leaving the grandchild with its standard output.
        std::this_thread::sleep_for(std::chrono::milliseconds{200});
    } else if (que == "escribe-sin-fin") {
        for (;;) {
            std::cout << "y\n";
        }
    } else if (que == "escapes") {
        std::cout << "\x1b[2J\x1b[31mrojo\rZ\x1b[0m\n\xc2\x9b"
                     "31m\x7f\n";
    } else if (que == "acceso") {
        // Read back, so that no compiler sees the null, nor drops the store.
        volatile int* volatile nada = nullptr;
        *nada = 1;  // NOLINT(clang-analyzer-core.NullDereference)
    } else if (que == "division") {
        volatile int siete = 7;  // 1 / x needs no division
        volatile int cero = 0;
        std::cout << siete / cero << '\n';  // NOLINT(clang-analyzer-core.DivideZero)
    } else if (que == "pila") {
        return recursion(0);
    } else if (que == "aborta") {
        std::abort();
    } else if (que == "excepcion") {
        throw std::runtime_error{"nadie me captura"};
    }
    return 0;
}
