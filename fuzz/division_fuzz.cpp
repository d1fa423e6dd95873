// Any bytes at all, as the division program's input: the run must end
// normally, with status 0 or 1, and say on standard error why when it is 1.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "excepciones/programa.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    std::istringstream entrada{std::string{reinterpret_cast<const char*>(datos), tamano}};
    std::ostringstream salida;
    std::ostringstream errores;
    const consola::Desenlace desenlace = excepciones::ejecutar(entrada, salida, errores);
    // A zero divisor is said on errores too, with status 0; a failure always
    // says something, and only a failure gives status 1.
    const bool conError = desenlace.estado == 1;
    if ((desenlace.estado != 0 && !conError) || (conError && errores.str().empty())) {
        std::abort();
    }
    return 0;
}
