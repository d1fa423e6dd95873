#include "ejercicios/juez/veredicto.hpp"

#include <algorithm>
#include <cstdint>

namespace juez {

namespace {

// Cuántas líneas de un texto se muestran, y el ancho de un párrafo.
constexpr std::size_t lineasQueSeMuestran = 20;
constexpr std::size_t ancho = 78;

// La longitud en bytes del carácter UTF-8 que empieza en texto[i]; un byte
// que no es UTF-8 cuenta como un carácter.
std::size_t largoDelCaracter(std::string_view texto, std::size_t i) {
    // i must be below texto.size(), as the byte is read unchecked. Without the cast, bytes from
    // 0x80 up would be negative where char is signed, and would pass for one-byte characters
    // below.
    const auto primero = static_cast<unsigned char>(texto[i]);
    // The first byte announces the length: 0xC3 gives 2, 0xE2 gives 3. A continuation byte, 0x80
    // to 0xBF, is out of place here and gets 1.
    const std::size_t largo = primero < 0xC0 ? 1 : primero < 0xE0 ? 2 : primero < 0xF0 ? 3 : 4;
    // A character cut off by the end of the text counts byte by byte; this also keeps the loop
    // below inside the text.
    if (largo > texto.size() - i) {
        return 1;
    }
    for (std::size_t k = 1; k < largo; ++k) {
        // Continuation bytes have 10 as their two top bits, so anything else breaks the sequence
        // and the first byte stands alone.
        if ((static_cast<unsigned char>(texto[i + k]) & 0xC0U) != 0x80) {
            return 1;
        }
    }
    return largo;
}

std::size_t caracteres(std::string_view texto) {
    std::size_t cuantos = 0;
    // The step is at least 1, so the loop ends on malformed UTF-8 too.
    for (std::size_t i = 0; i < texto.size(); i += largoDelCaracter(texto, i)) {
        ++cuantos;
    }
    return cuantos;
}

constexpr std::string_view cifras = "0123456789ABCDEF";

std::string hexadecimal(std::uint32_t valor, int digitos) {
    std::string resultado;
    for (int i = digitos - 1; i >= 0; --i) {
        resultado += cifras[(valor >> (4 * static_cast<unsigned>(i))) & 0xFU];
    }
    return resultado;
}

// Un carácter de control de C1 (de U+0080 a U+009F), en UTF-8: hay
// terminales que lo obedecen, y U+009B empieza una secuencia como ESC [.
bool esDeControlC1(std::string_view caracter) {
    return caracter.size() == 2 && static_cast<unsigned char>(caracter[0]) == 0xC2 &&
           static_cast<unsigned char>(caracter[1]) < 0xA0;
}

// Cómo se muestra un carácter que el terminal no debe recibir tal cual: los
// de control (menos el tabulador y el salto de línea), el retorno de carro
// suelto entre ellos, y un byte que no es UTF-8, con el número con que los
// nombra la línea de la diferencia; vacío si se muestra tal cual.
std::string comoSeVe(std::string_view caracter) {
    const auto byte = static_cast<unsigned char>(caracter.front());
    if (caracter.size() == 1 && ((byte < 0x20 && byte != '\t' && byte != '\n') || byte >= 0x7F)) {
        return "<0x" + hexadecimal(byte, 2) + ">";
    }
    if (esDeControlC1(caracter)) {
        return "<U+00" + hexadecimal(static_cast<unsigned char>(caracter[1]), 2) + ">";
    }
    return "";
}

// Cuántos caracteres de una línea se muestran: una línea de un programa
// que no escribe saltos puede ser toda su salida.
constexpr std::size_t caracteresQueSeMuestran = 200;

// Un texto tal como lo escribe el programa, sin nada que el terminal
// obedezca: ninguna salida puede borrar ni colorear lo que escribe el juez.
// Se corta tras los caracteres que diga hasta.
std::string visible(std::string_view linea, std::size_t hasta = std::string_view::npos) {
    std::string resultado;
    std::size_t mostrados = 0;
    for (std::size_t i = 0; i < linea.size(); ++mostrados) {
        if (mostrados == hasta) {
            return resultado + " (y la línea sigue)";
        }
        const std::string_view caracter = linea.substr(i, largoDelCaracter(linea, i));
        const std::string otro = comoSeVe(caracter);
        resultado += otro.empty() ? std::string{caracter} : otro;
        i += caracter.size();
    }
    return resultado;
}

// Un texto tal como lo escribe el programa, sangrado, y cortado si es largo.
std::string bloque(std::string_view texto) {
    if (texto.empty()) {
        return "    (nada)\n";
    }
    std::string resultado;
    std::size_t mostradas = 0;
    while (!texto.empty() && mostradas < lineasQueSeMuestran) {
        const std::size_t fin = texto.find('\n');
        const std::string_view linea = texto.substr(0, fin);
        resultado += (linea.empty() ? "" : "    ") + visible(linea, caracteresQueSeMuestran) + '\n';
        ++mostradas;
        texto = fin == std::string_view::npos ? std::string_view{} : texto.substr(fin + 1);
    }
    if (!texto.empty()) {
        resultado += "    (y sigue)\n";
    }
    return resultado;
}

// Las primeras líneas de un texto, con sus saltos de línea.
std::string_view primerasLineas(std::string_view texto, std::size_t lineas) {
    std::size_t fin = 0;
    for (std::size_t k = 0; k < lineas; ++k) {
        const std::size_t salto = texto.find('\n', fin);
        if (salto == std::string_view::npos) {
            // With fewer line breaks than lines asked for, the whole text is already short enough.
            return texto;
        }
        fin = salto + 1;
    }
    return texto.substr(0, fin);
}

std::size_t lineasDe(std::string_view texto) {
    // A last line without its line break still counts: "a\nb" and "a\nb\n" both give 2.
    return static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\n')) +
           (texto.ends_with('\n') ? 0 : 1);
}

// Un carácter, como se nombra en una frase; vacío es que el texto acabó.
std::string nombrar(std::string_view caracter) {
    if (caracter.empty()) {
        return "nada más";
    }
    if (caracter == "\n") {
        return "un salto de línea";
    }
    if (caracter == " ") {
        return "un espacio";
    }
    if (caracter == "\t") {
        return "un tabulador";
    }
    if (caracter == "\r") {
        return "un retorno de carro, el byte 0x0D";
    }
    const auto byte = static_cast<unsigned char>(caracter.front());
    if (caracter.size() == 1 && (byte < 0x20 || byte >= 0x7F)) {
        return "el byte 0x" + hexadecimal(byte, 2);
    }
    if (esDeControlC1(caracter)) {
        return "el carácter de control " + comoSeVe(caracter).substr(1, 6);
    }
    return "«" + std::string{caracter} + "»";
}

// Dónde se separan dos textos, contando como cuenta una persona: líneas
// desde 1, y en cada una caracteres, no bytes, desde 1.
std::string dondeDifieren(std::string_view escrito, std::string_view pedido) {
    std::size_t i = 0;
    std::size_t linea = 1;
    std::size_t columna = 1;
    for (;;) {
        const std::size_t largoEscrito = i < escrito.size() ? largoDelCaracter(escrito, i) : 0;
        const std::size_t largoPedido = i < pedido.size() ? largoDelCaracter(pedido, i) : 0;
        const std::string_view deEscrito =
            escrito.substr(std::min(i, escrito.size()), largoEscrito);
        const std::string_view dePedido = pedido.substr(std::min(i, pedido.size()), largoPedido);
        if (deEscrito != dePedido) {
            const std::string donde = "La diferencia está en la línea " + std::to_string(linea) +
                                      ", columna " + std::to_string(columna) + ": ";
            if (deEscrito.empty()) {
                return donde + "el programa ya no escribe nada más y el ejercicio pide " +
                       nombrar(dePedido) + ".";
            }
            if (dePedido.empty()) {
                return donde +
                       "el ejercicio pide que la salida termine ahí y el programa sigue con " +
                       nombrar(deEscrito) + ".";
            }
            return donde + "el programa escribe " + nombrar(deEscrito) + " y el ejercicio pide " +
                   nombrar(dePedido) + ".";
        }
        if (deEscrito == "\n") {
            ++linea;
            columna = 1;
        } else {
            ++columna;
        }
        i += largoEscrito;
    }
}

// Lo que el juez explica de la salida estándar, si no es la pedida. De una salida
// de la que solo cuenta el principio se muestran tantas líneas como pide.
std::string compararSalida(const Caso& caso, std::string_view escrita) {
    const std::string_view pedida = caso.salida;
    // The caller takes the empty string as a match, here and in the other two comparisons.
    if (caso.soloElPrincipio ? escrita.starts_with(pedida) : escrita == pedida) {
        return "";
    }
    // Cutting to whole lines can't hide the difference: if the cut text equalled pedida, escrita
    // would start with pedida and the function would have returned above.
    const std::string_view comparada =
        caso.soloElPrincipio ? primerasLineas(escrita, lineasDe(pedida)) : escrita;
    return "La salida estándar no coincide. El programa escribe:\n" + bloque(comparada) +
           (caso.soloElPrincipio ? "y el ejercicio pide que empiece así:\n"
                                 : "y el ejercicio pide:\n") +
           bloque(pedida) + parrafo(dondeDifieren(comparada, pedida));
}

std::string compararErrores(const Caso& caso, std::string_view escritos) {
    if (escritos == caso.errores) {
        return "";
    }
    if (caso.errores.empty()) {
        return "En la salida de errores, el programa escribe:\n" + bloque(escritos) +
               "y el ejercicio pide que no escriba nada en ella.\n";
    }
    if (escritos.empty()) {
        return "El programa no escribe nada en la salida de errores, y el ejercicio pide:\n" +
               bloque(caso.errores);
    }
    return "La salida de errores no coincide. El programa escribe en ella:\n" + bloque(escritos) +
           "y el ejercicio pide:\n" + bloque(caso.errores) +
           parrafo(dondeDifieren(escritos, caso.errores));
}

// La línea en que acaba un texto, contada desde 1.
std::size_t lineaDelFinal(std::string_view texto) {
    return static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\n')) + 1;
}

// Cómo terminó el programa, si no es como pide el caso. Lo que no es
// terminar por sí mismo va delante de todo lo demás: lo que escribió un
// programa que no acaba, o que se estrella, no es su salida entera.
std::string compararFin(const Caso& caso, const Resultado& resultado) {
    const std::string pide =
        "ejercicio pide que termine con el estado " + std::to_string(caso.estado) + ".";
    switch (resultado.fin) {
        case Resultado::Fin::NORMAL:
            if (resultado.estado == caso.estado) {
                return "";
            }
            return parrafo("El programa termina con el estado " + std::to_string(resultado.estado) +
                           ", y el " + pide);
        case Resultado::Fin::ANORMAL:
            return parrafo("El programa no termina por sí solo: lo detiene " + resultado.porQue +
                           ". El " + pide);
        case Resultado::Fin::ABORTADO:
            // En Windows, abort() deja el estado 3, que un programa también
            // puede dar por sí mismo: si el caso lo pide, es ese estado.
            if (resultado.estado == caso.estado) {
                return "";
            }
            return parrafo("El programa termina en abort() (" + resultado.porQue +
                           "), como cuando nadie captura una excepción, y el " + pide);
        case Resultado::Fin::SIN_TERMINAR:
            return parrafo("El programa no termina: a los " + std::to_string(segundosDeEjecucion) +
                           " segundos sigue en marcha y el juez lo detiene, con todos los procesos "
                           "que haya creado; el " +
                           pide);
        case Resultado::Fin::DEMASIADA_SALIDA: {
            const bool laSalida = resultado.salidaCortada;
            const std::string_view cortada = laSalida ? resultado.salida : resultado.errores;
            return parrafo("El programa escribe sin parar: su " +
                           std::string{laSalida ? "salida estándar" : "salida de errores"} +
                           " pasa de " + std::to_string(bytesQueSeGuardan / 1024) +
                           " KiB en su línea " + std::to_string(lineaDelFinal(cortada)) +
                           ", y el juez la corta ahí y lo detiene. Abajo está su principio.");
        }
        case Resultado::Fin::SIN_PROGRAMA:
        case Resultado::Fin::NO_ARRANCA: break;
    }
    return "";
}

// La línea del texto que empieza por principio, sin él; nada si no hay.
std::optional<std::string_view> lineaTras(std::string_view texto, std::string_view principio) {
    const std::size_t donde = texto.find(principio);
    if (donde == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view linea = texto.substr(donde + principio.size());
    return linea.substr(0, linea.find('\n'));
}

// Qué operación nombra el informe de UndefinedBehaviorSanitizer.
std::string_view operacionIndefinida(std::string_view informe) {
    struct Operacion {
        std::string_view dice;
        std::string_view es;
    };
    constexpr Operacion operaciones[] = {
        {"cannot be represented in type", "una operación cuyo resultado no cabe en su tipo"},
        {"signed integer overflow", "un desbordamiento de un entero con signo"},
        {"division by zero", "una división entera por cero"},
        {"null pointer", "un acceso mediante un puntero nulo"},
        {"shift", "un desplazamiento de bits fuera de rango"},
        {"out of bounds", "un índice fuera de rango"},
    };
    for (const Operacion& operacion : operaciones) {
        if (informe.find(operacion.dice) != std::string_view::npos) {
            // "division of -2147483648 by -1 cannot be represented": una división
            if (operacion.dice == operaciones[0].dice && informe.starts_with("division")) {
                return "una división cuyo cociente no cabe en su tipo";
            }
            return operacion.es;
        }
    }
    return "una operación que el juez no identifica";
}

// Lo que el juez explica de la salida de errores de un programa: una
// excepción que nadie captura, o el informe de UndefinedBehaviorSanitizer,
// que la construcción de los ejercicios activa. Vacío si no hay ninguno.
std::string explicarErrores(std::string_view errores, std::string_view fuentes) {
    // libstdc++, en Linux y en Windows: terminate called after throwing an
    // instance of 'T', y después "  what():  " y el mensaje. libc++:
    // "libc++abi: terminating due to uncaught exception of type T: mensaje".
    std::optional<std::string> tipo;
    std::optional<std::string_view> mensaje;
    if (const auto linea = lineaTras(errores, "terminate called after throwing an instance of '")) {
        tipo = std::string{linea->substr(0, linea->rfind('\''))};
        mensaje = lineaTras(errores, "  what():  ");
    } else if (const auto deLibcxx =
                   lineaTras(errores, "terminating due to uncaught exception of type ")) {
        const std::size_t dosPuntos = deLibcxx->find(": ");
        tipo = std::string{deLibcxx->substr(0, dosPuntos)};
        if (dosPuntos != std::string_view::npos) {
            mensaje = deLibcxx->substr(dosPuntos + 2);
        }
    }
    if (tipo) {
        return parrafo("El programa lanza una excepción, " + *tipo +
                       (mensaje ? ", cuyo what() es «" + std::string{*mensaje} + "»," : "") +
                       " y nadie la captura: ningún catch la recibe antes de que la excepción "
                       "salga de main().");
    }
    // path:línea:columna: runtime error: qué
    const std::size_t informe = errores.find(": runtime error: ");
    if (informe == std::string_view::npos) {
        return "";
    }
    const std::size_t inicio = errores.rfind('\n', informe) + 1;  // npos + 1 es 0
    std::string_view lugar = errores.substr(inicio, informe - inicio);
    if (!fuentes.empty() && lugar.starts_with(fuentes) &&
        lugar.substr(fuentes.size()).starts_with('/')) {
        lugar.remove_prefix(fuentes.size() + 1);
    }
    std::string donde;
    const std::size_t columna = lugar.rfind(':');
    const std::size_t linea = columna == std::string_view::npos || columna == 0
                                  ? std::string_view::npos
                                  : lugar.rfind(':', columna - 1);
    if (linea != std::string_view::npos) {
        donde = ", en " + std::string{lugar.substr(0, linea)} + ", línea " +
                std::string{lugar.substr(linea + 1, columna - linea - 1)};
    }
    const std::string_view que = *lineaTras(errores, ": runtime error: ");
    return parrafo(
        "El programa hace algo que C++ no define, comportamiento indefinido "
        "(GLOSARIO.md): " +
        std::string{operacionIndefinida(que)} + donde +
        ". La construcción de los ejercicios lo detecta con UndefinedBehaviorSanitizer, "
        "que detiene el programa con el estado 1 e informa en inglés, en la salida de "
        "errores, de qué operación era.");
}

std::string presentar(const Caso& caso, const Ejercicio& ejercicio) {
    if (!caso.comprobacion.empty()) {
        return "Caso " + caso.nombre + ": la comprobación ejercicios/" + ejercicio.carpeta + "/" +
               caso.comprobacion + ".cpp.";
    }
    return "Caso " + caso.nombre + ": " + caso.programa +
           (caso.entrada.empty() ? ", sin entrada." : ", con la entrada «" + caso.entrada + "».");
}

// The folder name starts with a two-digit number: "03-resto" gives "03".
std::string numero(const Ejercicio& ejercicio) { return ejercicio.carpeta.substr(0, 2); }

}  // namespace

// Un párrafo partido en líneas de ancho caracteres a lo sumo, por sus
// espacios, y acabado en salto de línea.
std::string parrafo(std::string_view texto) {
    std::string resultado;
    std::size_t enLaLinea = 0;
    while (!texto.empty()) {
        const std::size_t espacio = texto.find(' ');
        const std::string_view palabra = texto.substr(0, espacio);
        const std::size_t largo = caracteres(palabra);
        // The 1 is the space before the word. With 70 characters on the line, a word of 7 fits
        // exactly (78) and one of 8 moves to the next line. A word longer than ancho is never cut:
        // it gets a line of its own.
        if (enLaLinea > 0 && enLaLinea + 1 + largo > ancho) {
            resultado += '\n';
            enLaLinea = 0;
        } else if (enLaLinea > 0) {
            resultado += ' ';
            ++enLaLinea;
        }
        resultado += palabra;
        enLaLinea += largo;
        // The space is dropped here because the next round puts back either a space or a line
        // break in its place.
        texto = espacio == std::string_view::npos ? std::string_view{} : texto.substr(espacio + 1);
    }
    return resultado + '\n';
}

std::string tituloDe(std::string_view enunciado) {
    std::string_view primera = enunciado.substr(0, enunciado.find('\n'));
    if (primera.ends_with('\r')) {  // un enunciado guardado con los saltos de línea de Windows
        primera.remove_suffix(1);
    }
    const std::size_t dosPuntos = primera.find(": ");
    return std::string{dosPuntos == std::string_view::npos ? primera
                                                           : primera.substr(dosPuntos + 2)};
}

std::string diferencias(const Caso& caso, const Resultado& resultado, std::string_view fuentes) {
    const std::string& programa = caso.comprobacion.empty() ? caso.programa : caso.comprobacion;
    if (resultado.fin == Resultado::Fin::SIN_PROGRAMA) {
        return parrafo("No hay ningún programa " + programa +
                       " en la lista de programas del proyecto, ejemplos_cpp_PROGRAMAS, en "
                       "CMakeLists.txt.");
    }
    if (resultado.fin == Resultado::Fin::NO_ARRANCA) {
        return parrafo(
            "No se puede ejecutar " +
            std::string{caso.comprobacion.empty() ? "el programa " : "la comprobación "} +
            programa + ": " + resultado.porQue + ".");
    }
    const bool terminaBien =
        resultado.fin == Resultado::Fin::NORMAL ||
        (resultado.fin == Resultado::Fin::ABORTADO && resultado.estado == caso.estado);
    if (!caso.comprobacion.empty()) {
        if (terminaBien && resultado.estado == 0) {
            return "";
        }
        if (terminaBien && !resultado.salida.empty()) {
            return parrafo(
                visible(resultado.salida.substr(0, resultado.salida.find_last_not_of('\n') + 1)));
        }
        if (terminaBien) {
            return parrafo("La comprobación falla: termina con el estado " +
                           std::to_string(resultado.estado) + " sin escribir por qué.");
        }
        return explicarErrores(resultado.errores, fuentes) + "La comprobación falla. " +
               compararFin(caso, resultado);
    }
    const std::string salidas =
        compararSalida(caso, resultado.salida) + compararErrores(caso, resultado.errores);
    const std::string fin = compararFin(caso, resultado);
    if (salidas.empty() && fin.empty()) {
        return "";
    }
    return explicarErrores(resultado.errores, fuentes) +
           (terminaBien ? salidas + fin : fin + salidas);
}

void anotarCodigoDeWindows(Resultado& resultado, std::uint32_t codigo) {
    struct Excepcion {
        std::uint32_t codigo;
        const char* que;
    };
    // Las que un programa de C++ da con más frecuencia.
    constexpr Excepcion excepciones[] = {
        {0xC0000005, "un acceso a memoria que no es del programa"},
        {0xC0000094, "una división entera por cero"},
        {0xC0000095, "un desbordamiento en una división entera"},
        {0xC00000FD, "un desbordamiento de la pila de llamadas, como el de una recursión sin fin"},
        {0xC000001D, "una instrucción ilegal"},
        {0xC0000374, "la memoria dinámica dañada, como tras escribir fuera de lo reservado"},
        {0xC0000409, "un fallo que el propio programa detecta, y por el que termina en el acto"},
        {0x80000003, "un punto de interrupción, para el depurador"},
    };
    // Las que da Windows cuando no puede cargar el programa.
    constexpr Excepcion sinCargar[] = {
        {0xC0000135, "Windows no encuentra una DLL que necesita"},
        {0xC000007B, "una DLL que necesita no es para este Windows"},
        {0xC0000142, "una DLL que necesita no se pudo iniciar"},
    };
    resultado.estado = static_cast<int>(codigo);
    const std::string numero = "0x" + hexadecimal(codigo, 8);
    for (const Excepcion& excepcion : sinCargar) {
        if (excepcion.codigo == codigo) {
            resultado.fin = Resultado::Fin::NO_ARRANCA;
            resultado.porQue = std::string{excepcion.que} + " (" + numero + ")";
            return;
        }
    }
    if (codigo == 3) {
        resultado.fin = Resultado::Fin::ABORTADO;
        resultado.porQue = "en Windows, el estado 3";
        return;
    }
    for (const Excepcion& excepcion : excepciones) {
        if (excepcion.codigo == codigo) {
            resultado.fin = Resultado::Fin::ANORMAL;
            resultado.porQue = "la excepción de Windows " + numero + ", la de " + excepcion.que;
            return;
        }
    }
    // Las demás excepciones de Windows empiezan por 0xC.
    if (codigo >= 0xC0000000U) {
        resultado.fin = Resultado::Fin::ANORMAL;
        resultado.porQue = "la excepción de Windows " + numero;
    }
}

std::string sinRetornosDeWindows(std::string_view texto) {
    std::string resultado;
    resultado.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] != '\r' || i + 1 >= texto.size() || texto[i + 1] != '\n') {
            resultado += texto[i];
        }
    }
    return resultado;
}

Ejercicio leerEjercicio(const std::string& carpeta, std::string_view enunciado,
                        std::string_view casos) {
    try {
        return {.carpeta = carpeta, .titulo = tituloDe(enunciado), .casos = leerCasos(casos)};
    } catch (const CasosMalEscritos& error) {
        // The same exception type is kept, so callers catch one type and still learn which
        // exercise is wrong.
        throw CasosMalEscritos{"ejercicios/" + carpeta + "/casos.toml, " + error.what()};
    }
}

std::optional<Fallo> primerFallo(const Ejercicio& ejercicio,
                                 const std::function<Resultado(const Caso&)>& ejecutar,
                                 std::string_view fuentes) {
    for (const Caso& caso : ejercicio.casos) {
        std::string enQue = diferencias(caso, ejecutar(caso), fuentes);
        if (!enQue.empty()) {
            return Fallo{.caso = &caso, .enQue = std::move(enQue)};
        }
    }
    return std::nullopt;
}

std::string noHecho(const Ejercicio& ejercicio, const Fallo& fallo) {
    const Caso& caso = *fallo.caso;
    const std::string carpeta = "ejercicios/" + ejercicio.carpeta;
    // enQue goes in without parrafo, which would refill the indented blocks; its parts already end
    // in a line break.
    return parrafo("El ejercicio " + numero(ejercicio) + " (" + ejercicio.titulo +
                   ") aún no está hecho.") +
           "\n" + parrafo(presentar(caso, ejercicio)) + fallo.enQue + "\n" +
           parrafo("Qué falta: " + caso.falta) + "\nEl enunciado: " + carpeta +
           "/enunciado.md\nLas pistas:   " + carpeta + "/pistas.md\n";
}

std::string sinEjercicio(std::string_view cual) {
    return "No hay ningún ejercicio " + std::string{cual} + " en ejercicios/.\n";
}

std::string acabaDeHacerse(const Ejercicio& ejercicio) {
    return "¡Ejercicio " + numero(ejercicio) + " hecho!\n";
}

std::string progreso(std::size_t hechos, std::size_t total) {
    return "Hechos: " + std::to_string(hechos) + " de " + std::to_string(total) + "\n";
}

std::string hecho(const Ejercicio& ejercicio, const Ejercicio* siguiente) {
    if (siguiente == nullptr) {
        return "¡Ejercicio " + numero(ejercicio) + " hecho! Era el último.\n";
    }
    // siguiente is dereferenced only past the null check above.
    return parrafo("¡Ejercicio " + numero(ejercicio) + " hecho! El siguiente: ejercicios/" +
                   siguiente->carpeta + "/enunciado.md");
}

std::string todosHechos() { return "¡Has hecho todos los ejercicios! Enhorabuena.\n"; }

}  // namespace juez
