// The handlers that UndefinedBehaviorSanitizer's checks call, for the
// learner's units: the page's compiler has no sanitizer runtime for WASI, so
// these say what the learners' native build says (GCC's libubsan, with
// -fno-sanitize-recover=all): the place, "runtime error:" and what happened,
// on standard error, and the end with status 1. The structures are the
// compiler's, as compiler-rt's ubsan_handlers.h lays them out.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Lugar {
    const char* archivo;
    std::uint32_t linea;
    std::uint32_t columna;
};

// kind 0 is an integer (info: log2 of its width << 1, and bit 0 its sign),
// 1 a floating point type (info: its width); the name comes quoted.
struct Tipo {
    std::uint16_t clase;
    std::uint16_t info;
    // The name runs on past this one declared element, up to its terminating null, so a Tipo must
    // be reached by reference and never copied: a copy would keep only the first character.
    char nombre[1];
};

using Valor = std::uintptr_t;

// These records are filled in by the compiler and only read here, so the order and width of the
// fields are fixed by it. Each reference member stands where the compiler stores a pointer.
struct DeDesbordamiento {
    Lugar lugar;
    const Tipo& tipo;
};
struct DeDesplazamiento {
    Lugar lugar;
    const Tipo& izquierdo;
    const Tipo& derecho;
};
struct DeIndice {
    Lugar lugar;
    const Tipo& formacion;
    // The type of the index expression itself, needed to print the index with the right sign and
    // width.
    const Tipo& indice;
};
struct DeAcceso {
    Lugar lugar;
    const Tipo& tipo;
    // The exponent of the required alignment: 3 stands for 8 bytes, 0 for no requirement beyond a
    // single byte.
    unsigned char log2Alineacion;
    // The kind of access, used as the position in the table of phrases in the type mismatch
    // handler.
    unsigned char clase;
};
struct DeLugar {
    Lugar lugar;
};
struct DeTipo {
    Lugar lugar;
    const Tipo& tipo;
};
struct DeConversion {
    Lugar lugar;
    const Tipo& desde;
    const Tipo& hacia;
};
struct DeArgumento {
    Lugar lugar;
    // No message uses this place, but it must stay: without it indice would be read from the wrong
    // offset.
    Lugar atributo;
    int indice;
};
struct DeBuiltin {
    Lugar lugar;
    unsigned char clase;
};

bool esEntero(const Tipo& tipo) { return tipo.clase == 0; }
// False for floating point types, so a caller that tests this first never decodes a floating point
// handle as an integer.
bool conSigno(const Tipo& tipo) { return esEntero(tipo) && (tipo.info & 1U) != 0; }
// For a signed 32-bit int info is 11: dropping the sign bit gives 5, and 1 << 5 is 32. A floating
// point type stores its width directly.
unsigned ancho(const Tipo& tipo) { return esEntero(tipo) ? 1U << (tipo.info >> 1U) : tipo.info; }

// A value wider than the handle comes by address.
std::int64_t conSignoDe(const Tipo& tipo, Valor valor) {
    const unsigned bits = ancho(tipo);
    if (bits > sizeof(Valor) * 8) {
        std::int64_t ancho64 = 0;
        std::memcpy(&ancho64, reinterpret_cast<const void*>(valor), sizeof ancho64);
        return ancho64;
    }
    // Moves the value's top bit up to bit 63 and back, so that the arithmetic right shift copies
    // the sign over the upper bits. For an 8-bit 0xFF, sobran is 56 and the result is -1, whatever
    // the handle held above those 8 bits.
    const unsigned sobran = 64 - bits;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(valor) << sobran) >> sobran;
}

std::uint64_t sinSignoDe(const Tipo& tipo, Valor valor) {
    if (ancho(tipo) > sizeof(Valor) * 8) {
        std::uint64_t ancho64 = 0;
        std::memcpy(&ancho64, reinterpret_cast<const void*>(valor), sizeof ancho64);
        return ancho64;
    }
    // No sign extension happens here, so a negative value would come out as a large positive one;
    // callers rule out negatives first.
    return valor;
}

double flotanteDe(const Tipo& tipo, Valor valor) {
    if (ancho(tipo) == 32) {
        float f = 0;
        // A 32-bit float travels as raw bits inside the handle, so the copy starts at the handle's
        // own address; converting the integer would give another number.
        std::memcpy(&f, &valor, sizeof f);
        return f;
    }
    double d = 0;
    // Here the handle is itself the address of the value, which is read as a double.
    std::memcpy(&d, reinterpret_cast<const void*>(valor), sizeof d);
    return d;
}

// A value as the native runtime writes it into its message.
void escribir(char* destino, std::size_t cabe, const Tipo& tipo, Valor valor) {
    if (!esEntero(tipo)) {
        std::snprintf(destino, cabe, "%g", flotanteDe(tipo, valor));
    } else if (conSigno(tipo)) {
        std::snprintf(destino, cabe, "%" PRId64, conSignoDe(tipo, valor));
    } else {
        std::snprintf(destino, cabe, "%" PRIu64, sinSignoDe(tipo, valor));
    }
}

// Every handler ends here, which is what makes their [[noreturn]] true.
[[noreturn]] void terminar(const Lugar& lugar, const char* que) {
    std::fprintf(stderr, "%s:%u:%u: runtime error: %s\n", lugar.archivo,
                 static_cast<unsigned>(lugar.linea), static_cast<unsigned>(lugar.columna), que);
    // Ends the process without running atexit handlers or static destructors, so no more of the
    // learner's code runs after the error.
    std::_Exit(1);
}

using Texto = char[256];
using Cifra = char[64];

// Shared by addition, subtraction and multiplication, whose operands have one common type. For
// 2147483647 + 1 in int it writes "signed integer overflow: 2147483647 + 1 cannot be represented
// in type 'int'"; the quotes are part of the name.
[[noreturn]] void desbordamiento(const DeDesbordamiento& datos, Valor a, Valor b, char operador) {
    Cifra x;
    Cifra y;
    escribir(x, sizeof x, datos.tipo, a);
    escribir(y, sizeof y, datos.tipo, b);
    Texto que;
    std::snprintf(que, sizeof que, "%s integer overflow: %s %c %s cannot be represented in type %s",
                  conSigno(datos.tipo) ? "signed" : "unsigned", x, operador, y, datos.tipo.nombre);
    terminar(datos.lugar, que);
}

}  // namespace

extern "C" {

[[noreturn]] void __ubsan_handle_add_overflow_abort(const DeDesbordamiento* datos, Valor a,
                                                    Valor b) {
    desbordamiento(*datos, a, b, '+');
}

[[noreturn]] void __ubsan_handle_sub_overflow_abort(const DeDesbordamiento* datos, Valor a,
                                                    Valor b) {
    desbordamiento(*datos, a, b, '-');
}

[[noreturn]] void __ubsan_handle_mul_overflow_abort(const DeDesbordamiento* datos, Valor a,
                                                    Valor b) {
    desbordamiento(*datos, a, b, '*');
}

[[noreturn]] void __ubsan_handle_negate_overflow_abort(const DeDesbordamiento* datos, Valor a) {
    Cifra x;
    escribir(x, sizeof x, datos->tipo, a);
    Texto que;
    std::snprintf(que, sizeof que,
                  "negation of %s cannot be represented in type %s; cast to an unsigned type to "
                  "negate this value to itself",
                  x, datos->tipo.nombre);
    terminar(datos->lugar, que);
}

[[noreturn]] void __ubsan_handle_divrem_overflow_abort(const DeDesbordamiento* datos, Valor a,
                                                       Valor b) {
    // One check covers two errors, told apart by the divisor: a signed division by -1 overflows
    // for the lowest value, and otherwise the divisor was zero. The sign test comes first, since
    // an unsigned divisor with all bits set is not -1.
    if (conSigno(datos->tipo) && conSignoDe(datos->tipo, b) == -1) {
        Cifra x;
        escribir(x, sizeof x, datos->tipo, a);
        Texto que;
        std::snprintf(que, sizeof que, "division of %s by -1 cannot be represented in type %s", x,
                      datos->tipo.nombre);
        terminar(datos->lugar, que);
    }
    terminar(datos->lugar, "division by zero");
}

[[noreturn]] void __ubsan_handle_shift_out_of_bounds_abort(const DeDesplazamiento* datos, Valor a,
                                                           Valor b) {
    Cifra x;
    Cifra y;
    escribir(x, sizeof x, datos->izquierdo, a);
    escribir(y, sizeof y, datos->derecho, b);
    Texto que;
    // A negative exponent must be caught before the unsigned comparison below, which would see it
    // as a huge number and call it too large.
    if (conSigno(datos->derecho) && conSignoDe(datos->derecho, b) < 0) {
        std::snprintf(que, sizeof que, "shift exponent %s is negative", y);
    } else if (sinSignoDe(datos->derecho, b) >= ancho(datos->izquierdo)) {
        std::snprintf(que, sizeof que, "shift exponent %s is too large for %u-bit type %s", y,
                      ancho(datos->izquierdo), datos->izquierdo.nombre);
    } else if (conSigno(datos->izquierdo) && conSignoDe(datos->izquierdo, a) < 0) {
        std::snprintf(que, sizeof que, "left shift of negative value %s", x);
    } else {
        std::snprintf(que, sizeof que,
                      "left shift of %s by %s places cannot be represented in type %s", x, y,
                      datos->izquierdo.nombre);
    }
    terminar(datos->lugar, que);
}

[[noreturn]] void __ubsan_handle_out_of_bounds_abort(const DeIndice* datos, Valor indice) {
    Cifra i;
    escribir(i, sizeof i, datos->indice, indice);
    Texto que;
    std::snprintf(que, sizeof que, "index %s out of bounds for type %s", i,
                  datos->formacion.nombre);
    terminar(datos->lugar, que);
}

[[noreturn]] void __ubsan_handle_type_mismatch_v1_abort(const DeAcceso* datos, Valor puntero) {
    static const char* const acciones[] = {"load of",
                                           "store to",
                                           "reference binding to",
                                           "member access within",
                                           "member call on",
                                           "constructor call on",
                                           "downcast of",
                                           "downcast of",
                                           "upcast of",
                                           "cast to virtual base of",
                                           "_Nonnull binding to",
                                           "dynamic operation on"};
    // A kind beyond the end of the table gets a general phrase instead of a read past the array.
    const char* accion =
        datos->clase < sizeof acciones / sizeof *acciones ? acciones[datos->clase] : "access to";
    // Also serves to build the mask: with an exponent of 2 the alignment is 4 and the mask 3, so
    // address 0x1002 leaves 2 and is misaligned.
    const std::uintptr_t alineacion = std::uintptr_t{1} << datos->log2Alineacion;
    Texto que;
    // Null has to be tested first: it passes any alignment mask and would end up reported as
    // insufficient space.
    if (puntero == 0) {
        std::snprintf(que, sizeof que, "%s null pointer of type %s", accion, datos->tipo.nombre);
    } else if (datos->log2Alineacion != 0 && (puntero & (alineacion - 1)) != 0) {
        std::snprintf(que, sizeof que,
                      "%s misaligned address %#" PRIxPTR " for type %s, which requires %" PRIuPTR
                      " byte alignment",
                      accion, puntero, datos->tipo.nombre, alineacion);
    } else {
        std::snprintf(que, sizeof que,
                      "%s address %#" PRIxPTR " with insufficient space for an object of type %s",
                      accion, puntero, datos->tipo.nombre);
    }
    terminar(datos->lugar, que);
}

[[noreturn]] void __ubsan_handle_load_invalid_value_abort(const DeTipo* datos, Valor valor) {
    Cifra x;
    // The value is printed as the number stored: a bool holding 3 is reported as "load of value
    // 3".
    escribir(x, sizeof x, datos->tipo, valor);
    Texto que;
    std::snprintf(que, sizeof que, "load of value %s, which is not a valid value for type %s", x,
                  datos->tipo.nombre);
    terminar(datos->lugar, que);
}

[[noreturn]] void __ubsan_handle_vla_bound_not_positive_abort(const DeTipo* datos, Valor valor) {
    Cifra x;
    escribir(x, sizeof x, datos->tipo, valor);
    Texto que;
    std::snprintf(que, sizeof que, "variable length array bound evaluates to non-positive value %s",
                  x);
    terminar(datos->lugar, que);
}

[[noreturn]] void __ubsan_handle_float_cast_overflow_abort(const DeConversion* datos, Valor valor) {
    Cifra x;
    // The value is decoded by its source type; the destination contributes only its name.
    escribir(x, sizeof x, datos->desde, valor);
    Texto que;
    std::snprintf(que, sizeof que, "%s is outside the range of representable values of type %s", x,
                  datos->hacia.nombre);
    terminar(datos->lugar, que);
}

// This handler and the unreachable one have no _abort suffix, because the compiler has no
// recoverable form of them.
[[noreturn]] void __ubsan_handle_missing_return(const DeLugar* datos) {
    terminar(datos->lugar,
             "execution reached the end of a value-returning function without returning a value");
}

[[noreturn]] void __ubsan_handle_builtin_unreachable(const DeLugar* datos) {
    terminar(datos->lugar, "execution reached an unreachable program point");
}

[[noreturn]] void __ubsan_handle_invalid_builtin_abort(const DeBuiltin* datos) {
    // Only kinds 0 and 1 have a text of their own; any other is reported as a failed assumption.
    terminar(datos->lugar,
             datos->clase == 0   ? "passing zero to ctz(), which is not a valid argument"
             : datos->clase == 1 ? "passing zero to clz(), which is not a valid argument"
                                 : "assumption is violated during execution");
}

[[noreturn]] void __ubsan_handle_pointer_overflow_abort(const DeLugar* datos, Valor base,
                                                        Valor resultado) {
    Texto que;
    if (base == 0 && resultado == 0) {
        std::snprintf(que, sizeof que, "applying zero offset to null pointer");
    } else if (base == 0) {
        std::snprintf(que, sizeof que, "applying non-zero offset %" PRIuPTR " to null pointer",
                      resultado);
    } else if (resultado == 0) {
        std::snprintf(que, sizeof que,
                      "applying non-zero offset to non-null pointer %#" PRIxPTR
                      " produced null pointer",
                      base);
    } else {
        std::snprintf(que, sizeof que,
                      "pointer index expression with base %#" PRIxPTR " overflowed to %#" PRIxPTR,
                      base, resultado);
    }
    terminar(datos->lugar, que);
}

[[noreturn]] void __ubsan_handle_nonnull_arg_abort(const DeArgumento* datos) {
    Texto que;
    std::snprintf(que, sizeof que,
                  "null pointer passed as argument %d, which is declared to never be null",
                  datos->indice);
    terminar(datos->lugar, que);
}

// The place of the return arrives as a separate argument, not inside the static record. The unused
// first parameter keeps the signature the compiler calls.
[[noreturn]] void __ubsan_handle_nonnull_return_v1_abort(const DeLugar* /*atributo*/,
                                                         const Lugar* lugar) {
    terminar(*lugar, "null pointer returned from function declared to never return null");
}

// The three values are received to match the compiler's call but do not appear in the message.
[[noreturn]] void __ubsan_handle_alignment_assumption_abort(const DeLugar* datos, Valor /*puntero*/,
                                                            Valor /*alineacion*/,
                                                            Valor /*desplazamiento*/) {
    terminar(datos->lugar, "alignment assumption is violated");
}
}
