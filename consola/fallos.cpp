#include "consola/fallos.hpp"

#include <istream>

namespace consola {

bool hayQuienLea(std::ostream& salida) { return static_cast<bool>(salida.flush()); }

LecturaVigilada::LecturaVigilada(std::istream& vigilada)
    : entrada{vigilada}, mascara{vigilada.exceptions()} {
    entrada.exceptions(mascara | std::ios_base::badbit);
}

LecturaVigilada::~LecturaVigilada() {
    try {
        entrada.exceptions(mascara);
    } catch (const std::ios_base::failure&) {
        // The mask we put back is the one the stream had: it throws only
        // where it threw before, when the stream was handed to us.
    }
}

}  // namespace consola
