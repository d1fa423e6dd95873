#include "ejercicios/juez/sistema.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#ifdef __linux__
#include <sys/prctl.h>
#endif
// El unistd.h de macOS no la declara.
extern char**
    environ;  // NOLINT(*-avoid-non-const-global-variables, readability-redundant-declaration)
#endif

namespace juez {

namespace {

namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

// Lo que el juez guarda de una salida del programa: hasta bytesQueSeGuardan.
struct Recogida {
    std::string texto;
    bool cortada = false;

    // Añade lo leído; devuelve si cabía entero.
    bool anadir(std::string_view leido) {
        const std::size_t cabe = bytesQueSeGuardan - texto.size();
        texto.append(leido.substr(0, cabe));
        cortada = cortada || leido.size() > cabe;
        return !cortada;
    }
};

// Lo que queda en el resultado de las dos salidas recogidas.
void guardarSalidas(Resultado& resultado, Recogida& salida, Recogida& errores) {
    if (salida.cortada || errores.cortada) {
        resultado.fin = Resultado::Fin::DEMASIADA_SALIDA;
        resultado.salidaCortada = salida.cortada;
        resultado.erroresCortados = errores.cortada;
    }
    resultado.salida = std::move(salida.texto);
    resultado.errores = std::move(errores.texto);
}

#ifdef _WIN32

// Los errores de Windows que el juez explica, como los de errno: la
// biblioteca de C++ de MinGW no los traduce.
std::error_code errorDeWindows(DWORD error) {
    using std::errc;
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND: return std::make_error_code(errc::no_such_file_or_directory);
        case ERROR_ACCESS_DENIED: return std::make_error_code(errc::permission_denied);
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return std::make_error_code(errc::no_space_on_device);
        case ERROR_WRITE_PROTECT: return std::make_error_code(errc::read_only_file_system);
        case ERROR_BAD_EXE_FORMAT: return std::make_error_code(errc::executable_format_error);
        case ERROR_SHARING_VIOLATION: return std::make_error_code(errc::text_file_busy);
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return std::make_error_code(errc::not_enough_memory);
        default: return {static_cast<int>(error), std::system_category()};
    }
}

std::string causaDeWindows() { return razonDe(errorDeWindows(GetLastError())); }

// Un HANDLE que se cierra solo.
class Asa {
public:
    Asa() = default;
    explicit Asa(HANDLE asa) { poner(asa); }
    Asa(const Asa&) = delete;
    Asa& operator=(const Asa&) = delete;
    ~Asa() { cerrar(); }

    void poner(HANDLE asa) {
        cerrar();
        valor = asa == INVALID_HANDLE_VALUE ? nullptr : asa;
    }
    void cerrar() {
        if (valor != nullptr) {
            CloseHandle(valor);
            valor = nullptr;
        }
    }
    [[nodiscard]] HANDLE get() const { return valor; }

private:
    HANDLE valor = nullptr;
};

SECURITY_ATTRIBUTES seHereda() { return {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE}; }

// El archivo de la entrada, con un nombre que es solo de esta ejecución:
// Windows lo borra cuando se cierra su último handle, el del programa.
bool crearEntrada(Asa& archivo, const fs::path& temporal, std::string_view entrada,
                  std::string& porQue) {
    std::error_code error;
    fs::create_directories(temporal, error);
    if (error) {
        porQue = "el juez no puede crear la carpeta " + enUtf8(temporal) + ": " + razonDe(error);
        return false;
    }
    static unsigned long ejecuciones = 0;
    SECURITY_ATTRIBUTES atributos = seHereda();
    for (;;) {
        const fs::path ruta = temporal / ("entrada-" + std::to_string(GetCurrentProcessId()) + "-" +
                                          std::to_string(++ejecuciones));
        archivo.poner(CreateFileW(ruta.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_DELETE, &atributos, CREATE_NEW,
                                  FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (archivo.get() != nullptr) {
            break;
        }
        // Uno que dejó otro juez con el mismo número de proceso, y que no
        // pudo borrar.
        if (GetLastError() != ERROR_FILE_EXISTS) {
            porQue = "el juez no puede crear el archivo " + enUtf8(ruta) +
                     " para su entrada: " + causaDeWindows();
            return false;
        }
    }
    while (!entrada.empty()) {
        DWORD escritos = 0;
        if (WriteFile(archivo.get(), entrada.data(), static_cast<DWORD>(entrada.size()), &escritos,
                      nullptr) == 0) {
            porQue = "el juez no puede escribir su entrada en " + enUtf8(temporal) + ": " +
                     causaDeWindows();
            return false;
        }
        entrada.remove_prefix(escritos);
    }
    SetFilePointer(archivo.get(), 0, nullptr, FILE_BEGIN);
    return true;
}

// Una tubería cuyo extremo de escribir hereda el programa, y el de leer no.
bool crearTuberia(Asa& leer, Asa& escribir) {
    SECURITY_ATTRIBUTES atributos = seHereda();
    HANDLE deLeer = nullptr;
    HANDLE deEscribir = nullptr;
    if (CreatePipe(&deLeer, &deEscribir, &atributos, 0) == 0) {
        return false;
    }
    leer.poner(deLeer);
    escribir.poner(deEscribir);
    return SetHandleInformation(deLeer, HANDLE_FLAG_INHERIT, 0) != 0;
}

// Lee una tubería hasta que nadie la tiene abierta para escribir; si pasa
// de lo que se guarda, lo avisa y deja de leer.
void recoger(HANDLE tuberia, Recogida& recogida, HANDLE aviso) {
    std::string trozo(std::size_t{64} * 1024, '\0');
    DWORD leidos = 0;
    while (ReadFile(tuberia, trozo.data(), static_cast<DWORD>(trozo.size()), &leidos, nullptr) !=
           0) {
        if (!recogida.anadir({trozo.data(), leidos})) {
            SetEvent(aviso);
            return;
        }
    }
}

// Espera a que no quede ningún proceso del objeto de trabajo, que ya se
// ha terminado: TerminateJobObject no espera.
void esperarVacio(HANDLE trabajo) {
    const auto hasta = Reloj::now() + std::chrono::seconds{10};
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION cuentas{};
    while (QueryInformationJobObject(trabajo, JobObjectBasicAccountingInformation, &cuentas,
                                     sizeof(cuentas), nullptr) != 0 &&
           cuentas.ActiveProcesses > 0 && Reloj::now() < hasta) {
        Sleep(1);
    }
}

#else

std::string causaDeErrno(int error) { return razonDe({error, std::generic_category()}); }

// Un descriptor que se cierra solo.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : valor{descriptor} {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { cerrar(); }

    void poner(int descriptor) {
        cerrar();
        valor = descriptor;
    }
    void cerrar() {
        if (valor >= 0) {
            close(valor);
            valor = -1;
        }
    }
    [[nodiscard]] int get() const { return valor; }
    [[nodiscard]] bool abierto() const { return valor >= 0; }

private:
    int valor = -1;
};

// Que el programa no herede el descriptor: recibe solo los suyos,
// duplicados como su entrada y sus salidas.
void sinHeredar(int descriptor) { fcntl(descriptor, F_SETFD, FD_CLOEXEC); }

bool crearTuberia(Descriptor& leer, Descriptor& escribir) {
    int extremos[2] = {-1, -1};
    if (pipe(extremos) != 0) {
        return false;
    }
    sinHeredar(extremos[0]);
    sinHeredar(extremos[1]);
    leer.poner(extremos[0]);
    escribir.poner(extremos[1]);
    return true;
}

// El archivo de la entrada, ya sin nombre en su carpeta: solo es de esta
// ejecución, y el sistema lo borra cuando el programa lo cierra.
bool crearEntrada(Descriptor& archivo, const fs::path& temporal, std::string_view entrada,
                  std::string& porQue) {
    std::error_code error;
    fs::create_directories(temporal, error);
    if (error) {
        porQue = "el juez no puede crear la carpeta " + enUtf8(temporal) + ": " + razonDe(error);
        return false;
    }
    std::string ruta = (temporal / "entrada-XXXXXX").string();
    archivo.poner(mkstemp(ruta.data()));
    if (!archivo.abierto()) {
        porQue = "el juez no puede crear el archivo de su entrada en " + enUtf8(temporal) + ": " +
                 causaDeErrno(errno);
        return false;
    }
    unlink(ruta.c_str());
    sinHeredar(archivo.get());
    while (!entrada.empty()) {
        const ssize_t escritos = write(archivo.get(), entrada.data(), entrada.size());
        if (escritos < 0 && errno != EINTR) {
            porQue = "el juez no puede escribir su entrada en " + enUtf8(temporal) + ": " +
                     causaDeErrno(errno);
            return false;
        }
        entrada.remove_prefix(static_cast<std::size_t>(std::max<ssize_t>(escritos, 0)));
    }
    lseek(archivo.get(), 0, SEEK_SET);
    return true;
}

// Las señales que terminan el juez desde fuera (Ctrl-C, Ctrl-\, kill, un
// terminal que se cierra): antes de terminar, el juez termina el programa
// y lo que haya creado, que está en otra sesión y no las recibe.
constexpr int senalesDelJuez[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t senalDelJuez = 0;
// Una tubería que despierta la espera del juez: una señal suya, o la de un
// hijo que acaba.
int avisos[2] = {-1, -1};

void alLlegar(int senal) {
    const int error = errno;
    if (senal != SIGCHLD) {
        senalDelJuez = senal;
    }
    const char aviso = 0;
    static_cast<void>(write(avisos[1], &aviso, 1));
    errno = error;
}

// Mientras hay un programa en marcha, el juez atiende sus señales; después
// las deja como estaban, y la que llegó entretanto hace entonces lo que
// habría hecho.
class Senales {
public:
    Senales() {
        if (avisos[0] < 0 && pipe(avisos) == 0) {
            for (const int extremo : avisos) {
                sinHeredar(extremo);
                fcntl(extremo, F_SETFL, fcntl(extremo, F_GETFL) | O_NONBLOCK);
            }
        }
        struct sigaction atender {};
        atender.sa_handler = alLlegar;
        sigemptyset(&atender.sa_mask);
        atender.sa_flags = SA_RESTART;
        sigaction(SIGCHLD, &atender, &antesDelHijo);
        for (std::size_t i = 0; i < std::size(senalesDelJuez); ++i) {
            sigaction(senalesDelJuez[i], nullptr, &antes[i]);
            // Una que ignoraba quien lo ejecutó (nohup), sigue ignorada.
            if (antes[i].sa_handler != SIG_IGN) {
                sigaction(senalesDelJuez[i], &atender, nullptr);
            }
        }
    }
    Senales(const Senales&) = delete;
    Senales& operator=(const Senales&) = delete;
    ~Senales() {
        sigaction(SIGCHLD, &antesDelHijo, nullptr);
        for (std::size_t i = 0; i < std::size(senalesDelJuez); ++i) {
            sigaction(senalesDelJuez[i], &antes[i], nullptr);
        }
        if (senalDelJuez != 0) {
            const int senal = senalDelJuez;
            senalDelJuez = 0;
            raise(senal);
        }
    }

    // Espera a que una tubería tenga algo que leer, o a que llegue una
    // señal, hasta el momento dado.
    static void esperar(std::vector<pollfd>& tuberias, Reloj::time_point hasta) {
        tuberias.push_back({avisos[0], POLLIN, 0});
        const auto queda =
            std::chrono::ceil<std::chrono::milliseconds>(hasta - Reloj::now()).count();
        poll(tuberias.data(), tuberias.size(),
             static_cast<int>(std::clamp<long long>(queda, 0, 1000)));
        char leidos[64];
        while (read(avisos[0], leidos, sizeof(leidos)) > 0) {}
        tuberias.pop_back();
    }

private:
    struct sigaction antesDelHijo {};
    struct sigaction antes[std::size(senalesDelJuez)]{};
};

// Lee lo que haya en las tuberías que poll() da por listas; una que se
// cierra queda cerrada.
void leerListas(const std::vector<pollfd>& listas, Descriptor* tuberias[], Recogida* recogidas[]) {
    char trozo[64 * 1024];
    std::size_t k = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        if (!tuberias[i]->abierto()) {
            continue;
        }
        const short pasa = listas[k++].revents;
        if (pasa == 0) {
            continue;
        }
        const ssize_t leidos = read(tuberias[i]->get(), trozo, sizeof(trozo));
        if (leidos > 0) {
            recogidas[i]->anadir({trozo, static_cast<std::size_t>(leidos)});
        } else if (leidos == 0 || errno != EINTR) {
            tuberias[i]->cerrar();
        }
    }
}

// Las tuberías aún abiertas, para poll().
std::vector<pollfd> porLeer(Descriptor* tuberias[]) {
    std::vector<pollfd> abiertas;
    for (std::size_t i = 0; i < 2; ++i) {
        if (tuberias[i]->abierto()) {
            abiertas.push_back({tuberias[i]->get(), POLLIN, 0});
        }
    }
    return abiertas;
}

// Mientras hay un programa en marcha, en Linux, el juez recoge a los
// huérfanos de sus descendientes (PR_SET_CHILD_SUBREAPER): solo entonces,
// para no adoptar a los de una construcción, como el servidor de una caché
// del compilador.
class RecogerHuerfanos {
public:
    RecogerHuerfanos() {
#ifdef __linux__
        prctl(PR_SET_CHILD_SUBREAPER, 1);
#endif
    }
    RecogerHuerfanos(const RecogerHuerfanos&) = delete;
    RecogerHuerfanos& operator=(const RecogerHuerfanos&) = delete;
    ~RecogerHuerfanos() {
#ifdef __linux__
        prctl(PR_SET_CHILD_SUBREAPER, 0);
#endif
    }
};

#ifdef __linux__
// Los hijos del juez: en Linux, con el juez como recogedor de huérfanos
// (PR_SET_CHILD_SUBREAPER), un proceso que el programa crea y que deja su
// sesión pasa a ser hijo del juez cuando muere quien lo creó, en vez de
// quedar suelto.
std::vector<pid_t> hijosDelJuez() {
    std::vector<pid_t> hijos;
    std::error_code error;
    for (fs::directory_iterator tarea{"/proc/self/task", error}, fin; !error && tarea != fin;
         tarea.increment(error)) {
        std::ifstream lista{tarea->path() / "children"};
        pid_t hijo = 0;
        while (lista >> hijo) {
            hijos.push_back(hijo);
        }
    }
    return hijos;
}
#endif

// Termina el programa, su sesión entera y, en Linux, lo que haya salido de
// ella, y los recoge a todos; devuelve el estado del programa. En macOS,
// que no tiene recogedor de huérfanos, un proceso que deja el grupo del
// programa se le escapa al juez.
int acabarConTodos(pid_t programa) {
    // Mientras no se recoge el programa, su número no es de nadie más, ni
    // el de su sesión: se puede matar sin miedo a dar con otro.
    kill(-programa, SIGKILL);
    kill(programa, SIGKILL);
    int estado = 0;
    while (waitpid(programa, &estado, 0) < 0 && errno == EINTR) {}
#ifdef __linux__
    for (;;) {
        int otro = 0;
        pid_t recogido = 0;
        while ((recogido = waitpid(-1, &otro, WNOHANG)) > 0) {}
        if (recogido < 0 && errno != EINTR) {
            break;  // ya no tiene hijos
        }
        const std::vector<pid_t> hijos = hijosDelJuez();
        if (hijos.empty()) {
            break;
        }
        for (const pid_t hijo : hijos) {
            kill(-hijo, SIGKILL);  // el grupo que haya creado, si lo creó
            kill(hijo, SIGKILL);
        }
        waitpid(-1, &otro, 0);
    }
#endif
    return estado;
}

// Las señales que terminan un programa que falla, por su nombre y por lo
// que suelen querer decir.
std::string nombreDeSenal(int senal) {
    struct Nombre {
        int senal;
        const char* nombre;
        const char* que;
    };
    constexpr Nombre nombres[] = {
        {SIGSEGV, "SIGSEGV", ", la de un acceso a memoria que no es del programa"},
        {SIGFPE, "SIGFPE",
         ", la de una operación aritmética imposible, como una división entera por cero"},
        {SIGBUS, "SIGBUS", ", la de un acceso a memoria que el sistema no puede hacer"},
        {SIGILL, "SIGILL", ", la de una instrucción ilegal"},
        {SIGKILL, "SIGKILL", ""},
        {SIGTERM, "SIGTERM", ""},
        {SIGINT, "SIGINT", ""},
        {SIGPIPE, "SIGPIPE", ""},
    };
    for (const Nombre& nombre : nombres) {
        if (nombre.senal == senal) {
            return "la señal " + std::to_string(senal) + " (" + nombre.nombre + ")" + nombre.que;
        }
    }
    return "la señal " + std::to_string(senal);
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
    const std::error_condition condicion = error.default_error_condition();
    using std::errc;
    if (condicion == errc::no_such_file_or_directory) {
        return "no existe";
    }
    if (condicion == errc::permission_denied || condicion == errc::operation_not_permitted) {
        return "no hay permiso";
    }
    if (condicion == errc::no_space_on_device) {
        return "el disco está lleno";
    }
    if (condicion == errc::read_only_file_system) {
        return "el disco es de solo lectura";
    }
    if (condicion == errc::too_many_symbolic_link_levels) {
        return "es un bucle de enlaces";
    }
    if (condicion == errc::is_a_directory) {
        return "es una carpeta";
    }
    if (condicion == errc::not_a_directory) {
        return "parte de su ruta no es una carpeta";
    }
    if (condicion == errc::executable_format_error) {
        return "no es un programa que el sistema pueda ejecutar";
    }
    if (condicion == errc::text_file_busy) {
        return "otro proceso lo está escribiendo, quizá una construcción en marcha";
    }
    if (condicion == errc::too_many_files_open ||
        condicion == errc::too_many_files_open_in_system) {
        return "hay demasiados archivos abiertos";
    }
    if (condicion == errc::not_enough_memory || condicion == errc::resource_unavailable_try_again) {
        return "el sistema no tiene memoria o procesos libres";
    }
    return "el sistema da el error " + std::to_string(error.value());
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

Resultado ejecutar(const fs::path& programa, std::string_view entrada, const fs::path& temporal,
                   std::chrono::milliseconds limite) {
    Resultado resultado;
    resultado.fin = Resultado::Fin::NO_ARRANCA;
    // Ni el programa que falla ni el juez abren ventanas de error, que
    // esperarían a que alguien las cerrase: el modo se hereda.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX |
                 SEM_NOOPENFILEERRORBOX);
    Asa deEntrada;
    if (!crearEntrada(deEntrada, temporal, entrada, resultado.porQue)) {
        return resultado;
    }
    Asa leerSalida;
    Asa escribirSalida;
    Asa leerErrores;
    Asa escribirErrores;
    if (!crearTuberia(leerSalida, escribirSalida) || !crearTuberia(leerErrores, escribirErrores)) {
        resultado.porQue =
            "el juez no puede crear una tubería para sus salidas: " + causaDeWindows();
        return resultado;
    }
    // Todo lo que cree el programa está en su objeto de trabajo, y termina
    // con él: al terminarlo el juez, o al cerrarse, cuando el juez termina.
    Asa trabajo{CreateJobObjectW(nullptr, nullptr)};
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limites{};
    limites.BasicLimitInformation.LimitFlags =
        JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE | JOB_OBJECT_LIMIT_DIE_ON_UNHANDLED_EXCEPTION;
    if (trabajo.get() == nullptr ||
        SetInformationJobObject(trabajo.get(), JobObjectExtendedLimitInformation, &limites,
                                sizeof(limites)) == 0) {
        resultado.porQue =
            "el juez no puede crear el objeto de trabajo de Windows que lo contenga: " +
            causaDeWindows();
        return resultado;
    }
    Asa aviso{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = deEntrada.get();
    inicio.hStdOutput = escribirSalida.get();
    inicio.hStdError = escribirErrores.get();
    PROCESS_INFORMATION proceso{};
    std::wstring linea = L"\"" + programa.wstring() + L"\"";
    // Una consola propia y sin ventana: lo que el programa haga en la
    // consola (borrarla, sus colores, esperar una tecla) no llega a la de
    // quien aprende, ni tampoco su Ctrl-C. Sin ninguna consola, un programa
    // de consola que él ejecutase abriría una ventana nueva.
    if (CreateProcessW(programa.c_str(), linea.data(), nullptr, nullptr, TRUE,
                       CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &inicio,
                       &proceso) == 0) {
        resultado.porQue = enUtf8(programa) + ": " + causaDeWindows();
        return resultado;
    }
    Asa hilo{proceso.hThread};
    Asa elProceso{proceso.hProcess};
    // Suspendido hasta estar dentro: nada de lo que cree queda fuera.
    if (AssignProcessToJobObject(trabajo.get(), elProceso.get()) == 0) {
        resultado.porQue =
            "el juez no puede ponerlo en un objeto de trabajo de Windows: " + causaDeWindows();
        TerminateProcess(elProceso.get(), 1);
        WaitForSingleObject(elProceso.get(), INFINITE);
        return resultado;
    }
    ResumeThread(hilo.get());
    deEntrada.cerrar();
    escribirSalida.cerrar();
    escribirErrores.cerrar();
    resultado.fin = Resultado::Fin::NORMAL;
    Recogida salida;
    Recogida errores;
    std::thread lectorDeSalida{recoger, leerSalida.get(), std::ref(salida), aviso.get()};
    std::thread lectorDeErrores{recoger, leerErrores.get(), std::ref(errores), aviso.get()};
    const HANDLE esperas[] = {elProceso.get(), aviso.get()};
    const DWORD espera =
        WaitForMultipleObjects(2, esperas, FALSE, static_cast<DWORD>(limite.count()));
    TerminateJobObject(trabajo.get(), 1);
    esperarVacio(trabajo.get());
    lectorDeSalida.join();
    lectorDeErrores.join();
    if (espera == WAIT_TIMEOUT) {
        resultado.fin = Resultado::Fin::SIN_TERMINAR;
    } else if (espera == WAIT_OBJECT_0) {
        DWORD codigo = 0;
        GetExitCodeProcess(elProceso.get(), &codigo);
        anotarCodigoDeWindows(resultado, codigo);
    }
    guardarSalidas(resultado, salida, errores);
    resultado.salida = sinRetornosDeWindows(resultado.salida);
    resultado.errores = sinRetornosDeWindows(resultado.errores);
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

// Una copia de uno de los handles estándar del juez que el programa pueda
// heredar: el de una consola, o el que le dio quien lo ejecutó, puede no
// serlo. Ninguna si el juez no lo tiene.
void heredable(Asa& copia, DWORD cual) {
    HANDLE propio = GetStdHandle(cual);
    HANDLE duplicado = nullptr;
    if (propio != nullptr && propio != INVALID_HANDLE_VALUE &&
        DuplicateHandle(GetCurrentProcess(), propio, GetCurrentProcess(), &duplicado, 0, TRUE,
                        DUPLICATE_SAME_ACCESS) != 0) {
        copia.poner(duplicado);
    }
}

}  // namespace

FinDelComando ejecutarComando(const std::vector<std::string>& orden,
                              const std::function<void(std::string_view)>& alLeerErrores) {
    std::wstring linea;
    for (const std::string& argumento : orden) {
        linea += (linea.empty() ? L"" : L" ") + citar(rutaDe(argumento).wstring());
    }
    FinDelComando fin;
    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    Asa entrada;
    Asa salida;
    Asa leer;
    Asa escribir;
    if (alLeerErrores) {
        if (!crearTuberia(leer, escribir)) {
            fin.porQue = causaDeWindows();
            return fin;
        }
        heredable(entrada, STD_INPUT_HANDLE);
        heredable(salida, STD_OUTPUT_HANDLE);
        inicio.dwFlags = STARTF_USESTDHANDLES;
        inicio.hStdInput = entrada.get();
        inicio.hStdOutput = salida.get();
        inicio.hStdError = escribir.get();
    }
    PROCESS_INFORMATION proceso{};
    // Sin el nombre aparte, Windows lo busca como la consola: en el PATH, y
    // con .exe si no lo lleva.
    if (CreateProcessW(nullptr, linea.data(), nullptr, nullptr, alLeerErrores ? TRUE : FALSE, 0,
                       nullptr, nullptr, &inicio, &proceso) == 0) {
        fin.porQue = causaDeWindows();
        return fin;
    }
    const Asa hilo{proceso.hThread};
    const Asa elProceso{proceso.hProcess};
    // Solo el programa, y los que cree, tienen ya la tubería abierta para
    // escribir: cuando la cierran, se lee el final.
    entrada.cerrar();
    salida.cerrar();
    escribir.cerrar();
    if (alLeerErrores) {
        std::string trozo(std::size_t{4096}, '\0');
        DWORD leidos = 0;
        while (ReadFile(leer.get(), trozo.data(), static_cast<DWORD>(trozo.size()), &leidos,
                        nullptr) != 0) {
            alLeerErrores({trozo.data(), leidos});
        }
    }
    WaitForSingleObject(elProceso.get(), INFINITE);
    DWORD codigo = 0;
    GetExitCodeProcess(elProceso.get(), &codigo);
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

Resultado ejecutar(const fs::path& programa, std::string_view entrada, const fs::path& temporal,
                   std::chrono::milliseconds limite) {
    Resultado resultado;
    resultado.fin = Resultado::Fin::NO_ARRANCA;
    Descriptor deEntrada;
    if (!crearEntrada(deEntrada, temporal, entrada, resultado.porQue)) {
        return resultado;
    }
    Descriptor leerSalida;
    Descriptor escribirSalida;
    Descriptor leerErrores;
    Descriptor escribirErrores;
    if (!crearTuberia(leerSalida, escribirSalida) || !crearTuberia(leerErrores, escribirErrores)) {
        resultado.porQue =
            "el juez no puede crear una tubería para sus salidas: " + causaDeErrno(errno);
        return resultado;
    }
    posix_spawn_file_actions_t acciones{};
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, deEntrada.get(), 0);
    posix_spawn_file_actions_adddup2(&acciones, escribirSalida.get(), 1);
    posix_spawn_file_actions_adddup2(&acciones, escribirErrores.get(), 2);
    // Una sesión nueva: el programa no tiene terminal (el de quien aprende no
    // le da señales ni entrada), y su grupo se termina de una vez. Con las
    // señales como las tendría desde un intérprete, aunque el juez ignore
    // alguna.
    posix_spawnattr_t atributos{};
    posix_spawnattr_init(&atributos);
#ifdef POSIX_SPAWN_SETSID
    short banderas = POSIX_SPAWN_SETSID;
#else
    short banderas = POSIX_SPAWN_SETPGROUP;
    posix_spawnattr_setpgroup(&atributos, 0);
#endif
    banderas |= POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    posix_spawnattr_setflags(&atributos, banderas);
    sigset_t ninguna{};
    sigemptyset(&ninguna);
    posix_spawnattr_setsigmask(&atributos, &ninguna);
    sigset_t todas{};
    sigfillset(&todas);
    sigdelset(&todas, SIGKILL);
    sigdelset(&todas, SIGSTOP);
    posix_spawnattr_setsigdefault(&atributos, &todas);
    const Senales senales;
    const RecogerHuerfanos recoger;
    std::string ruta = programa.string();
    char* argumentos[] = {ruta.data(), nullptr};
    pid_t pid = 0;
    const int fallo = posix_spawn(&pid, ruta.c_str(), &acciones, &atributos, argumentos, environ);
    posix_spawn_file_actions_destroy(&acciones);
    posix_spawnattr_destroy(&atributos);
    deEntrada.cerrar();
    escribirSalida.cerrar();
    escribirErrores.cerrar();
    if (fallo != 0) {
        resultado.porQue = enUtf8(programa) + ": " + causaDeErrno(fallo);
        return resultado;
    }
    resultado.fin = Resultado::Fin::NORMAL;
    Recogida salida;
    Recogida errores;
    Descriptor* tuberias[] = {&leerSalida, &leerErrores};
    Recogida* recogidas[] = {&salida, &errores};
    const auto hasta = Reloj::now() + limite;
    bool acabo = false;
    while (senalDelJuez == 0 && !salida.cortada && !errores.cortada) {
        // Sin recogerlo aún: su número sigue siendo suyo hasta que se le
        // termine la sesión.
        siginfo_t comoAcabo{};
        if (waitid(P_PID, static_cast<id_t>(pid), &comoAcabo, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            comoAcabo.si_pid == pid) {
            acabo = true;
            break;
        }
        if (Reloj::now() >= hasta) {
            resultado.fin = Resultado::Fin::SIN_TERMINAR;
            break;
        }
        std::vector<pollfd> abiertas = porLeer(tuberias);
        Senales::esperar(abiertas, hasta);
        leerListas(abiertas, tuberias, recogidas);
    }
    const int estado = acabarConTodos(pid);
    // Lo que escribieron antes de terminar: las tuberías se cierran en
    // cuanto no queda nadie, salvo que alguno se haya escapado.
    const auto hastaElFinal = Reloj::now() + std::chrono::seconds{1};
    for (std::vector<pollfd> abiertas = porLeer(tuberias);
         !abiertas.empty() && Reloj::now() < hastaElFinal; abiertas = porLeer(tuberias)) {
        Senales::esperar(abiertas, hastaElFinal);
        leerListas(abiertas, tuberias, recogidas);
    }
    if (acabo && WIFSIGNALED(estado)) {
        const int senal = WTERMSIG(estado);
        resultado.fin = senal == SIGABRT ? Resultado::Fin::ABORTADO : Resultado::Fin::ANORMAL;
        resultado.porQue = senal == SIGABRT ? "la señal " + std::to_string(senal) + ", SIGABRT"
                                            : nombreDeSenal(senal);
        resultado.estado = 128 + senal;
    } else if (acabo) {
        resultado.estado = WEXITSTATUS(estado);
    }
    guardarSalidas(resultado, salida, errores);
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

FinDelComando ejecutarComando(const std::vector<std::string>& orden,
                              const std::function<void(std::string_view)>& alLeerErrores) {
    std::vector<std::string> palabras = orden;
    std::vector<char*> argumentos;
    argumentos.reserve(palabras.size() + 1);
    for (std::string& palabra : palabras) {
        argumentos.push_back(palabra.data());
    }
    argumentos.push_back(nullptr);
    FinDelComando fin;
    Descriptor leer;
    Descriptor escribir;
    posix_spawn_file_actions_t acciones{};
    posix_spawn_file_actions_init(&acciones);
    if (alLeerErrores) {
        if (!crearTuberia(leer, escribir)) {
            posix_spawn_file_actions_destroy(&acciones);
            fin.porQue = causaDeErrno(errno);
            return fin;
        }
        posix_spawn_file_actions_adddup2(&acciones, escribir.get(), STDERR_FILENO);
    }
    pid_t pid = 0;
    const int fallo =
        posix_spawnp(&pid, argumentos[0], &acciones, nullptr, argumentos.data(), environ);
    posix_spawn_file_actions_destroy(&acciones);
    escribir.cerrar();
    if (fallo != 0) {
        fin.porQue = causaDeErrno(fallo);
        return fin;
    }
    if (alLeerErrores) {
        char trozo[4096];  // NOLINT(cppcoreguidelines-init-variables): read() lo llena
        for (;;) {
            const ssize_t leidos = read(leer.get(), trozo, sizeof trozo);
            if (leidos < 0 && errno == EINTR) {
                continue;
            }
            if (leidos <= 0) {
                break;
            }
            alLeerErrores({trozo, static_cast<std::size_t>(leidos)});
        }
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
