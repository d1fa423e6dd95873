// What std::terminate() says natively of an exception that leaves main(),
// with GCC's library: the WebAssembly runtime the page's compiler links has
// no terminate handler of its own that says it, so main() is wrapped
// (-Wl,--wrap=__main_void: the start calls main() through it) and the
// exception ends here. WebAssembly's exceptions unwind in one phase, so the
// destructors on the way have run already, which natively they need not.

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

extern "C" int __real___main_void();

namespace {

void decirElTipo() {
    const std::type_info* tipo = abi::__cxa_current_exception_type();
    int estado = 0;
    char* nombre =
        tipo != nullptr ? abi::__cxa_demangle(tipo->name(), nullptr, nullptr, &estado) : nullptr;
    std::fprintf(stderr, "terminate called after throwing an instance of '%s'\n",
                 nombre != nullptr ? nombre : (tipo != nullptr ? tipo->name() : "?"));
    std::free(nombre);
}

}  // namespace

extern "C" int __wrap___main_void() {
    try {
        return __real___main_void();
    } catch (const std::exception& excepcion) {
        decirElTipo();
        std::fprintf(stderr, "  what():  %s\n", excepcion.what());
    } catch (...) {
        decirElTipo();
    }
    std::abort();
}
