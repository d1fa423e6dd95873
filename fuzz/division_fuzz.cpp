// Any bytes at all, as the division program's input: the run must end
// normally, with status 0.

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
    if (excepciones::ejecutar(entrada, salida, errores).estado != 0) {
        std::abort();
    }
    return 0;
}
