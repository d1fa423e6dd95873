/*
 * Reads a small part of TOML by hand and turns it into checked cases or error patterns. Lector
 * goes through the text once, with a position and a line number, and returns plain tables: first
 * the keys above any header, then one table per header. leerCasos() and leerPatrones() check those
 * tables key by key and build their results; a case may also take values from the top table. Bad
 * input throws CasosMalEscritos, so the caller gets a full list or none. Lector only views the
 * text, which must outlive the reading, while the tables own their strings.
 */
#include "ejercicios/juez/casos.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>

namespace juez {

namespace {

// Lo que abre y cierra un texto de varias líneas: con escapes, o literal.
constexpr std::string_view tresComillas = R"(""")";
constexpr std::string_view tresApostrofos = "'''";

// La marca de orden de bytes que algunos editores ponen al principio de un
// archivo UTF-8.
constexpr std::string_view marcaDeOrden = "\xEF\xBB\xBF";

// Cuántos bytes tiene el carácter UTF-8 que empieza en i, o 0 si no es UTF-8
// válido: un byte suelto, una secuencia cortada o demasiado larga, un
// sustituto o un código más allá de U+10FFFF. Así se rechaza un archivo
// guardado en Windows-1252.
std::size_t largoUtf8(std::string_view texto, std::size_t i) {
    // Past the end it gives 0, which lies in no range of continuation bytes, so a sequence cut by
    // the end of the text fails the checks below without a length test of its own.
    const auto byte = [&](std::size_t j) {
        return j < texto.size() ? static_cast<unsigned char>(texto[j]) : 0U;
    };
    const auto entre = [](unsigned b, unsigned bajo, unsigned alto) {
        return b >= bajo && b <= alto;
    };
    const unsigned primero = byte(i);
    if (primero < 0x80) {
        return 1;
    }
    // El segundo byte va de desde a hasta; los demás, de 0x80 a 0xBF.
    std::size_t largo = 0;
    unsigned desde = 0x80;
    unsigned hasta = 0xBF;
    // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only begin an overlong form
    // of an ASCII one, so none of them is accepted as a first byte.
    if (entre(primero, 0xC2, 0xDF)) {
        largo = 2;
    } else if (entre(primero, 0xE0, 0xEF)) {
        largo = 3;
        // After 0xE0, a second byte under 0xA0 would be an overlong form of a code below U+0800;
        // after 0xED, one over 0x9F would give a surrogate, U+D800 to U+DFFF.
        desde = primero == 0xE0 ? 0xA0 : 0x80;
        hasta = primero == 0xED ? 0x9F : 0xBF;
    } else if (entre(primero, 0xF0, 0xF4)) {
        largo = 4;
        // After 0xF0, a second byte under 0x90 would encode a code below U+10000, which fits in
        // three bytes; after 0xF4, one over 0x8F would go beyond U+10FFFF.
        desde = primero == 0xF0 ? 0x90 : 0x80;
        hasta = primero == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // An ñ saved in Windows-1252 is the byte 0xF1, which looks like the start of four bytes; in
    // "año" the next one is 0x6F, outside 0x80 to 0xBF, so the result is 0.
    if (!entre(byte(i + 1), desde, hasta)) {
        return 0;
    }
    for (std::size_t j = 2; j < largo; ++j) {
        if (!entre(byte(i + j), 0x80, 0xBF)) {
            return 0;
        }
    }
    return largo;
}

// Dónde empieza el primer carácter que no es UTF-8 válido, si hay alguno.
std::optional<std::size_t> primerErrorUtf8(std::string_view texto) {
    for (std::size_t i = 0; i < texto.size();) {
        const std::size_t largo = largoUtf8(texto, i);
        if (largo == 0) {
            return i;
        }
        // largo is at least 1 here, so the loop always moves on, and i stays at the start of a
        // character.
        i += largo;
    }
    return std::nullopt;
}

// Un valor de los que admite el archivo: un texto o un entero.
struct Valor {
    // Whether this is set tells a text from an integer: an empty text is still a text. Only when
    // it is unset does entero hold the value.
    std::optional<std::string> texto;
    long long entero = 0;
    int linea = 0;
};

// Las claves de una tabla, con la línea donde empieza.
struct Tabla {
    // std::less<> lets find() take a string_view without building a string. The map sorts the
    // keys, so going through them follows the alphabet and not the file.
    std::map<std::string, Valor, std::less<>> claves;
    int linea = 0;
};

// Cuts the code into groups of six bits, the highest first. U+00F1 gives 0xC0 | 3 = 0xC3 and 0x80
// | 0x31 = 0xB1. It doesn't check the code: leerCodigo() has already refused surrogates and
// anything over U+10FFFF.
void anadirUtf8(std::string& destino, char32_t codigo) {
    const auto byte = [&](std::uint32_t b) { destino += static_cast<char>(b); };
    if (codigo < 0x80) {
        byte(codigo);
    } else if (codigo < 0x800) {
        byte(0xC0 | (codigo >> 6));
        byte(0x80 | (codigo & 0x3F));
    } else if (codigo < 0x10000) {
        byte(0xE0 | (codigo >> 12));
        byte(0x80 | ((codigo >> 6) & 0x3F));
        byte(0x80 | (codigo & 0x3F));
    } else {
        byte(0xF0 | (codigo >> 18));
        byte(0x80 | ((codigo >> 12) & 0x3F));
        byte(0x80 | ((codigo >> 6) & 0x3F));
        byte(0x80 | (codigo & 0x3F));
    }
}

// Lo que TOML no admite tal cual en un texto ni en un comentario: los
// caracteres de control, menos el tabulador (el salto de línea acaba la línea).
bool esDeControl(char c) {
    // Where char is signed, the bytes of an accented letter are negative and would pass for
    // control characters if compared without this cast.
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t') || u == 0x7F;
}

// Un archivo mal escrito, en su línea.
[[noreturn]] void errorEn(int linea, const std::string& porQue) {
    throw CasosMalEscritos{"línea " + std::to_string(linea) + ": " + porQue};
}

// Lee el archivo de principio a fin, una clave o una cabecera por línea
// ([[caso]] en los casos, [[error]] en la tabla de errores), y guarda cada
// tabla tal cual; después se convierten en casos o en patrones.
class Lector {
public:
    explicit Lector(std::string_view archivo, std::string_view suCabecera = "caso")
        : texto{archivo}, cabecera{suCabecera} {}

    // La tabla de arriba, la de las claves antes del primer [[caso]], y
    // después una por caso.
    std::vector<Tabla> leer() {
        // The whole text is checked before any of it is parsed, so the rest of the class can copy
        // byte by byte without splitting or admitting a bad character. Advancing to the bad byte
        // brings linea to its line for the message.
        if (const auto donde = primerErrorUtf8(texto)) {
            avanzar(*donde);
            const auto byte = static_cast<unsigned char>(texto[*donde]);
            constexpr std::string_view cifras = "0123456789ABCDEF";
            error(std::string{"el byte 0x"} + cifras[byte >> 4U] + cifras[byte & 0xFU] +
                  " no es de UTF-8: guarda el archivo con la codificación UTF-8");
        }
        // The mark is valid UTF-8, so the check above lets it through. It must go before the loop,
        // which would take it for the start of a key. It holds no line break, so linea stays at 1.
        if (sigue(marcaDeOrden)) {
            pos = marcaDeOrden.size();
        }
        // The top table exists even when the file is empty, so the callers can take front()
        // without asking.
        std::vector<Tabla> tablas(1);
        tablas.front().linea = 1;
        for (saltarLineasVacias(); !alFinal(); saltarLineasVacias()) {
            if (actual() == '[') {
                leerCabecera();
                // A header can't cross a line break, so linea is still its own line; later errors
                // about the whole table point there.
                tablas.push_back({.claves = {}, .linea = linea});
            } else {
                leerClave(tablas.back());
            }
            // This stops at the line break without taking it; saltarLineasVacias() takes it before
            // the next turn.
            acabarLinea();
        }
        return tablas;
    }

private:
    [[noreturn]] void error(const std::string& porQue) const { errorEn(linea, porQue); }

    [[nodiscard]] bool alFinal() const { return pos >= texto.size(); }
    // Callers must rule out alFinal() first, as this reads texto[pos] unchecked.
    [[nodiscard]] char actual() const { return texto[pos]; }
    [[nodiscard]] bool sigue(std::string_view con) const {
        // substr() throws if pos is past the size. avanzar() stops at the end, so at worst the
        // view is empty and nothing matches.
        return texto.substr(pos).starts_with(con);
    }
    // A lone \r does not end a line; inside a comment or a quoted text it is refused as a control
    // character.
    [[nodiscard]] bool enFinDeLinea() const { return sigue("\n") || sigue("\r\n"); }

    // Moving through here keeps linea right: it goes up as a \n is passed, so \r\n counts as one
    // line. Asking for more than is left stops at the end.
    void avanzar(std::size_t cuantos = 1) {
        for (; cuantos > 0 && !alFinal(); --cuantos) {
            linea += actual() == '\n' ? 1 : 0;
            ++pos;
        }
    }

    void saltarEspacios() {
        while (!alFinal() && (actual() == ' ' || actual() == '\t')) {
            avanzar();
        }
    }

    void saltarComentario() {
        if (!alFinal() && actual() == '#') {
            while (!alFinal() && !enFinDeLinea()) {
                if (esDeControl(actual())) {
                    error("un carácter de control en un comentario: bórralo");
                }
                avanzar();
            }
        }
    }

    void saltarLineasVacias() {
        // Each turn takes one blank or comment line with its line break. It returns at the first
        // character of a key or header, or at the end of the text.
        for (;;) {
            saltarEspacios();
            saltarComentario();
            if (alFinal() || !enFinDeLinea()) {
                return;
            }
            avanzar(sigue("\r\n") ? 2 : 1);
        }
    }

    // Tras una cabecera o un valor, solo espacios y un comentario.
    void acabarLinea() {
        saltarEspacios();
        saltarComentario();
        if (!alFinal() && !enFinDeLinea()) {
            error("sobra algo tras el valor; cada clave va en su propia línea");
        }
    }

    // [[caso]], que TOML también lee con espacios o comillas: [[ "caso" ]].
    void leerCabecera() {
        // error() throws, so this lambda never comes back, and the code after each check runs only
        // if the check passed.
        const auto soloCaso = [this] {
            error("la única tabla que se admite es [[" + std::string{cabecera} + "]]");
        };
        if (!sigue("[[")) {
            soloCaso();
        }
        avanzar(2);
        saltarEspacios();
        // The name may come quoted, so [["caso"]] passes too: what is compared is the text read,
        // without its quotes.
        if (leerNombreDeClave() != cabecera) {
            soloCaso();
        }
        saltarEspacios();
        if (!sigue("]]")) {
            soloCaso();
        }
        avanzar(2);
    }

    // Una clave sin comillas (letras, cifras, _ y -), o entre comillas, que
    // TOML lee como su texto: "nombre" y 'nombre' son nombre.
    std::string leerNombreDeClave() {
        // This goes before the single quotes because \"\"\" also starts with one: it would be read
        // as an empty key followed by a stray quote.
        if (sigue(tresComillas) || sigue(tresApostrofos)) {
            error("una clave va en una sola línea: nombre, \"nombre\" o 'nombre'");
        }
        if (sigue("\"")) {
            return leerTexto();
        }
        if (sigue("'")) {
            return leerLiteral();
        }
        std::string clave;
        // The cast is needed because isalnum() is undefined for negative values, which bytes over
        // 0x7F are where char is signed.
        while (!alFinal() && (std::isalnum(static_cast<unsigned char>(actual())) != 0 ||
                              actual() == '_' || actual() == '-')) {
            clave += actual();
            avanzar();
        }
        if (clave.empty()) {
            error("se esperaba una clave, como nombre = \"...\"");
        }
        return clave;
    }

    void leerClave(Tabla& tabla) {
        std::string clave = leerNombreDeClave();
        saltarEspacios();
        if (sigue(".")) {
            error("una clave con puntos, como " + clave +
                  ".algo, no se admite: escribe solo la clave, como nombre = \"...\"");
        }
        if (alFinal() || actual() != '=') {
            error("falta el = tras la clave " + clave);
        }
        avanzar();
        saltarEspacios();
        Valor valor = leerValor();
        // emplace() leaves the first value in place and returns false for a repeated key. The key
        // is copied rather than moved because the message still needs it.
        if (!tabla.claves.emplace(clave, std::move(valor)).second) {
            error("la clave " + clave + " está dos veces en la misma tabla");
        }
    }

    Valor leerValor() {
        // The line is taken before the value is read, so a text of several lines keeps the line
        // where it opens.
        Valor valor{.texto = std::nullopt, .entero = 0, .linea = linea};
        // Triple quotes are tried before single ones, which they also start with; otherwise the
        // opening three would be read as an empty text and a leftover quote.
        if (sigue(tresComillas)) {
            valor.texto = leerTextoLargo();
        } else if (sigue("\"")) {
            valor.texto = leerTexto();
        } else if (sigue(tresApostrofos)) {
            valor.texto = leerLiteralLargo();
        } else if (sigue("'")) {
            valor.texto = leerLiteral();
        } else {
            // Anything without quotes ends up here, so true or a list gets the integer reader's
            // message, which names the kinds of value admitted.
            valor.entero = leerEntero();
        }
        return valor;
    }

    // Un entero en decimal, con las cifras seguidas; uno de más de 18 cifras
    // se lee como el mayor de 18, que ninguna clave admite.
    long long leerEntero() {
        const bool negativo = !alFinal() && actual() == '-';
        if (!alFinal() && (actual() == '-' || actual() == '+')) {
            avanzar();
        }
        // Marks the first digit, after the sign: if pos is still here after the loop, as with a
        // lone -, there was no number.
        const std::size_t cifras = pos;
        long long valor = 0;
        constexpr long long tope = 999'999'999'999'999'999;
        while (!alFinal() && actual() >= '0' && actual() <= '9') {
            valor = std::min(tope, valor * 10 + (actual() - '0'));
            avanzar();
        }
        if (pos == cifras) {
            error("un valor es un texto entre comillas, \"...\" o '...', o un número entero");
        }
        // At least one digit was read, so texto[cifras] exists. 0 passes; 01 fails for its leading
        // zero, and 0x1F, 1_000 and 1.5 fail for the character where the digits stop.
        if ((texto[cifras] == '0' && pos - cifras > 1) ||
            (!alFinal() && (std::isalnum(static_cast<unsigned char>(actual())) != 0 ||
                            actual() == '_' || actual() == '.'))) {
            error(
                "un número se escribe en decimal, con sus cifras seguidas y sin ceros delante, "
                "como 1");
        }
        return negativo ? -valor : valor;
    }

    // "...", en una sola línea.
    std::string leerTexto() {
        avanzar();
        std::string resultado;
        for (;;) {
            if (alFinal() || enFinDeLinea()) {
                error(
                    "el texto no se cierra en su línea; un texto de varias líneas va entre "
                    "\"\"\"...\"\"\"");
            }
            if (actual() == '"') {
                avanzar();
                return resultado;
            }
            // An escaped quote is taken whole here, backslash and all, so the closing test above
            // never sees it.
            leerCaracter(resultado);
        }
    }

    // """...""": el salto de línea que sigue a las comillas de apertura no
    // cuenta, y una barra al final de una línea une la siguiente.
    std::string leerTextoLargo() {
        avanzar(3);
        if (enFinDeLinea()) {
            avanzar(sigue("\r\n") ? 2 : 1);
        }
        std::string resultado;
        for (;;) {
            if (alFinal()) {
                error(R"(el texto no se cierra: faltan las """ del final)");
            }
            if (sigue(tresComillas)) {
                const std::size_t comillas = comillasDeCierre('"');
                // Quotes next to the closing three belong to the text: with four in a row,
                // comillas is 4, one is added to the text and all four are passed over.
                resultado.append(comillas - 3, '"');
                avanzar(comillas);
                return resultado;
            }
            if (enFinDeLinea()) {
                avanzar(sigue("\r\n") ? 2 : 1);
                // Both kinds of line break become \n, so a file saved with \r\n gives the same
                // text as one saved with \n.
                resultado += '\n';
            } else if (sigue("\\") && barraAlFinal()) {
                // Skips the backslash and all the blanks after it, whole empty lines included, up
                // to the next visible character. Left to leerCaracter(), a backslash before a
                // space or a line break would be an unknown escape.
                avanzar();
                while (!alFinal() &&
                       (std::string_view{" \t\r\n"}.find(actual()) != std::string_view::npos)) {
                    avanzar();
                }
            } else {
                leerCaracter(resultado);
            }
        }
    }

    // '...', en una sola línea y sin escapes: cada carácter es él mismo.
    std::string leerLiteral() {
        avanzar();
        std::string resultado;
        for (;;) {
            if (alFinal() || enFinDeLinea()) {
                error(
                    "el texto no se cierra en su línea; un texto de varias líneas va entre "
                    "'''...'''");
            }
            if (actual() == '\'') {
                avanzar();
                return resultado;
            }
            leerCaracterLiteral(resultado);
        }
    }

    // '''...''': como """...""", pero sin escapes ni barra al final de línea.
    std::string leerLiteralLargo() {
        avanzar(3);
        if (enFinDeLinea()) {
            avanzar(sigue("\r\n") ? 2 : 1);
        }
        std::string resultado;
        for (;;) {
            if (alFinal()) {
                error("el texto no se cierra: faltan las ''' del final");
            }
            if (sigue(tresApostrofos)) {
                const std::size_t apostrofos = comillasDeCierre('\'');
                resultado.append(apostrofos - 3, '\'');
                avanzar(apostrofos);
                return resultado;
            }
            if (enFinDeLinea()) {
                avanzar(sigue("\r\n") ? 2 : 1);
                resultado += '\n';
            } else {
                // A backslash gets no special treatment here: it goes into the text like any other
                // character.
                leerCaracterLiteral(resultado);
            }
        }
    }

    // Cuántas comillas cierran el texto en pos: tres, y hasta dos más que
    // aún son del texto.
    [[nodiscard]] std::size_t comillasDeCierre(char comilla) const {
        // The caller has already seen three at pos. The limit is five: with six in a row, two go
        // into the text, three close it, and the sixth makes acabarLinea() fail.
        std::size_t comillas = 3;
        while (comillas < 5 && pos + comillas < texto.size() && texto[pos + comillas] == comilla) {
            ++comillas;
        }
        return comillas;
    }

    void leerCaracterLiteral(std::string& destino) {
        // The callers deal with line breaks before coming here. A literal has no escapes, so the
        // message sends the writer to double quotes.
        if (esDeControl(actual())) {
            error(
                "un carácter de control en un texto: escríbelo entre \"...\" con su escape, "
                "como \\n");
        }
        destino += actual();
        avanzar();
    }

    // Si la barra que hay en pos solo tiene espacios detrás, hasta el final
    // de su línea.
    [[nodiscard]] bool barraAlFinal() const {
        std::size_t i = pos + 1;
        while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) {
            ++i;
        }
        return i < texto.size() && (texto[i] == '\n' || texto.substr(i).starts_with("\r\n"));
    }

    // Takes one byte or one whole escape. The bytes of a longer UTF-8 character are copied in
    // separate calls; all are 0x80 or more, so none can be mistaken for a backslash or a quote.
    void leerCaracter(std::string& destino) {
        const auto c = static_cast<unsigned char>(actual());
        if (c == '\\') {
            leerEscape(destino);
        } else if (esDeControl(actual())) {
            error("un carácter de control en un texto: escríbelo con su escape, como \\n");
        } else {
            destino += static_cast<char>(c);
            avanzar();
        }
    }

    void leerEscape(std::string& destino) {
        avanzar();
        if (alFinal()) {
            error("el texto termina en una barra invertida, \\");
        }
        const char c = actual();
        avanzar();
        switch (c) {
            case 'n': destino += '\n'; return;
            case 't': destino += '\t'; return;
            case 'r': destino += '\r'; return;
            case 'b': destino += '\b'; return;
            case 'f': destino += '\f'; return;
            case '"': destino += '"'; return;
            case '\\': destino += '\\'; return;
            case 'u': anadirUtf8(destino, leerCodigo(4)); return;
            case 'U': anadirUtf8(destino, leerCodigo(8)); return;
            default:
                error(std::string{"\\"} + c +
                      R"( no es un escape; los que hay son \n \t \r \b \f \" \\ \u y \U)");
        }
    }

    char32_t leerCodigo(std::size_t cifras) {
        char32_t codigo = 0;
        for (std::size_t i = 0; i < cifras; ++i) {
            // At the end of the text a space stands in: it is no hexadecimal digit, so a cut
            // escape gives the same error as a wrong one.
            const char c = alFinal() ? ' ' : actual();
            const std::size_t valor = std::string_view{"0123456789abcdef"}.find(
                static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            if (valor == std::string_view::npos) {
                error("un escape \\u lleva 4 cifras hexadecimales, y \\U lleva 8");
            }
            // For 00F1 the value goes 0, 0, 15, 241. Eight digits are at most 0xFFFFFFFF, which
            // fits in 32 bits, so the range test below sees the true number.
            codigo = codigo * 16 + static_cast<char32_t>(valor);
            avanzar();
        }
        if (codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF)) {
            error("el escape no es el de un carácter de Unicode");
        }
        return codigo;
    }

    std::string_view texto;
    std::string_view cabecera;
    // Never greater than texto.size(); linea is 1 plus the line breaks before it.
    std::size_t pos = 0;
    int linea = 1;
};

// El texto de una clave, si está; un número en su lugar es un error.
std::optional<std::string> texto(const Tabla& tabla, std::string_view clave) {
    const auto donde = tabla.claves.find(clave);
    if (donde == tabla.claves.end()) {
        return std::nullopt;
    }
    // The error gives the line of the value, not that of its table. An absent key is no error
    // here: each caller decides what its absence means.
    if (!donde->second.texto) {
        errorEn(donde->second.linea, std::string{clave} + " es un texto: va entre comillas");
    }
    return donde->second.texto;
}

bool soloLetrasYCifras(std::string_view nombre, bool minusculasYGuiones) {
    for (const char c : nombre) {
        const auto u = static_cast<unsigned char>(c);
        const bool vale = minusculasYGuiones
                              ? (std::islower(u) != 0 || std::isdigit(u) != 0 || c == '_')
                              : std::isalnum(u) != 0;
        // Some locales count bytes over 0x7F as letters, so they are refused separately and the
        // answer doesn't depend on the locale.
        if (!vale || u >= 0x80) {
            return false;
        }
    }
    // An empty name is not valid, which lets callers turn a missing key into \"\" and report both
    // with one check.
    return !nombre.empty();
}

// Stops at the first key not in admitidas, and its error points to the line of that key. With an
// empty list no key is accepted. donde only completes the message.
void soloEstasClaves(const Tabla& tabla, std::initializer_list<std::string_view> admitidas,
                     std::string_view donde) {
    for (const auto& [clave, valor] : tabla.claves) {
        if (std::find(admitidas.begin(), admitidas.end(), clave) == admitidas.end()) {
            std::string lista;
            for (const std::string_view admitida : admitidas) {
                lista += (lista.empty() ? "" : ", ") + std::string{admitida};
            }
            std::string porQue = clave;
            porQue += " no es una clave ";
            porQue += donde;
            porQue += "; las que hay son: ";
            porQue += lista;
            errorEn(valor.linea, porQue);
        }
    }
}

Caso comoCaso(const Tabla& tabla, const Tabla& arriba) {
    soloEstasClaves(tabla,
                    {"nombre", "programa", "comprobacion", "entrada", "salida", "principio",
                     "errores", "estado", "falta"},
                    "de un caso");
    Caso caso;
    caso.nombre = texto(tabla, "nombre").value_or("");
    if (!soloLetrasYCifras(caso.nombre, false)) {
        errorEn(tabla.linea, "cada caso tiene su nombre, de letras y cifras sin acentos");
    }
    // The case's own value wins over the one at the top of the file, which spares repeating it in
    // each case. A falta present but empty also wins, and then fails the next check.
    caso.falta = texto(tabla, "falta").value_or(texto(arriba, "falta").value_or(""));
    if (caso.falta.empty()) {
        errorEn(tabla.linea, "el caso " + caso.nombre +
                                 " no indica qué falta si no pasa: le falta la clave falta");
    }
    if (auto comprobacion = texto(tabla, "comprobacion")) {
        // Only the case's own keys are looked at, so a programa at the top of the file, meant for
        // the other cases, does not clash with a comprobacion.
        for (const char* otra :
             {"programa", "entrada", "salida", "principio", "errores", "estado"}) {
            if (tabla.claves.contains(otra)) {
                errorEn(tabla.linea,
                        "el caso " + caso.nombre + " es una comprobación, y no lleva " + otra);
            }
        }
        if (!soloLetrasYCifras(*comprobacion, true)) {
            errorEn(tabla.linea, "una comprobación se llama como su archivo .cpp, en minúsculas");
        }
        caso.comprobacion = std::move(*comprobacion);
        // Returns before the checks on programa and salida, which a comprobacion does not have;
        // those fields keep the values Caso starts with.
        return caso;
    }
    caso.programa = texto(tabla, "programa").value_or(texto(arriba, "programa").value_or(""));
    if (caso.programa.empty()) {
        errorEn(tabla.linea, "el caso " + caso.nombre +
                                 " no indica qué programa ejecuta: le falta la clave programa");
    }
    caso.entrada = texto(tabla, "entrada").value_or("");
    const auto salida = texto(tabla, "salida");
    const auto principio = texto(tabla, "principio");
    // Equal means both or neither: in either case it would not be clear what to compare the output
    // with.
    if (salida.has_value() == principio.has_value()) {
        errorEn(tabla.linea, "el caso " + caso.nombre +
                                 " debe pedir su salida entera (salida) o solo su principio "
                                 "(principio): una de las dos");
    }
    caso.soloElPrincipio = principio.has_value();
    // The top table's inicio goes before either kind of output: with inicio \"A\\n\" and salida
    // \"12\\n\", the case expects \"A\\n12\\n\". It is not added to errores.
    caso.salida = texto(arriba, "inicio").value_or("") + salida.value_or(principio.value_or(""));
    caso.errores = texto(tabla, "errores").value_or("");
    if (const auto estado = tabla.claves.find("estado"); estado != tabla.claves.end()) {
        // This must come before the range check: a quoted \"1\" leaves entero at 0, which would
        // pass as a valid status.
        if (estado->second.texto) {
            errorEn(estado->second.linea, "estado es un número, sin comillas");
        }
        if (estado->second.entero < 0 || estado->second.entero > 255) {
            errorEn(estado->second.linea,
                    "estado es un estado de salida: un número de 0 a 255, como estado = 1");
        }
        caso.estado = static_cast<int>(estado->second.entero);
    }
    return caso;
}

}  // namespace

std::vector<Caso> leerCasos(std::string_view texto) {
    const std::vector<Tabla> tablas = Lector{texto}.leer();
    const Tabla& arriba = tablas.front();
    soloEstasClaves(arriba, {"programa", "falta", "inicio"},
                    "de arriba, antes del primer [[caso]]");
    std::vector<Caso> casos;
    for (std::size_t i = 1; i < tablas.size(); ++i) {
        casos.push_back(comoCaso(tablas[i], arriba));
        // Compares the new case with the earlier ones; j + 1 leaves out the last, which is the new
        // one itself. The error points to the second of the two.
        for (std::size_t j = 0; j + 1 < casos.size(); ++j) {
            if (casos[j].nombre == casos.back().nombre) {
                errorEn(tablas[i].linea, "hay dos casos que se llaman " + casos.back().nombre);
            }
        }
    }
    if (casos.empty()) {
        // Thrown without a line because the fault is in the whole file and not at one place.
        throw CasosMalEscritos{"no hay ningún caso: cada uno empieza con [[caso]]"};
    }
    return casos;
}

std::vector<PatronDeError> leerPatrones(std::string_view archivo) {
    const std::vector<Tabla> tablas = Lector{archivo, "error"}.leer();
    // Patterns inherit nothing, so no key is allowed above the first header. A file without any
    // [[error]] is accepted and gives an empty list, unlike in leerCasos().
    soloEstasClaves(tablas.front(), {}, "de arriba: cada patrón empieza con [[error]]");
    std::vector<PatronDeError> patrones;
    for (std::size_t i = 1; i < tablas.size(); ++i) {
        const Tabla& tabla = tablas[i];
        soloEstasClaves(tabla, {"clase", "mensaje", "explicacion", "mirar", "lugar"},
                        "de un [[error]]");
        PatronDeError patron;
        patron.linea = tabla.linea;
        patron.clase = texto(tabla, "clase").value_or("");
        patron.mensaje = texto(tabla, "mensaje").value_or("");
        patron.explicacion = texto(tabla, "explicacion").value_or("");
        patron.mirar = texto(tabla, "mirar").value_or("");
        const std::string lugar = texto(tabla, "lugar").value_or("");
        // A missing lugar and an empty one mean the same, antes false; any other word is refused
        // rather than ignored, so a typing mistake shows.
        if (!lugar.empty() && lugar != "antes") {
            errorEn(tabla.linea, "lugar solo puede ser \"antes\"");
        }
        patron.antes = lugar == "antes";
        // mirar and lugar may be missing; these three may not, and an empty one counts as missing.
        if (patron.clase.empty() || patron.mensaje.empty() || patron.explicacion.empty()) {
            errorEn(tabla.linea, "cada [[error]] lleva su clase, su mensaje y su explicacion");
        }
        // The patterns keep the order of the file.
        patrones.push_back(std::move(patron));
    }
    return patrones;
}

}  // namespace juez
