#include "ejercicios/juez/compilador.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <utility>

namespace juez {

namespace {

// Una línea sin los colores de la terminal ni el retorno de carro de
// Windows, y con las comillas de GCC (‘ ’, en una consola UTF-8) y las del
// enlazador (`) pasadas a ', para que un patrón las escriba de una sola
// manera.
std::string normalizada(std::string_view linea) {
    std::string limpia;
    for (std::size_t i = 0; i < linea.size(); ++i) {
        if (linea[i] == '\x1b' && i + 1 < linea.size() && linea[i + 1] == '[') {
            i += 2;
            while (i < linea.size() && (linea[i] < '@' || linea[i] > '~')) {
                ++i;
            }
        } else if (linea.substr(i, 3) == "\u2018" || linea.substr(i, 3) == "\u2019") {
            limpia += '\'';
            i += 2;
        } else if (linea[i] == '`') {
            limpia += '\'';
        } else if (linea[i] != '\r') {
            limpia += linea[i];
        }
    }
    return limpia;
}

std::optional<Diagnostico> comoDiagnostico(const std::string& linea) {
    // "a.cpp:10:5: error: ..."; el enlazador dice "a.cpp:10: undefined ...",
    // sin columna ni gravedad.
    static const std::regex conLugar{
        R"(^(.+?):(\d+):(?:(\d+):)? (?:((?:fatal )?error|warning|note): )?(.*)$)"};
    // "/usr/bin/ld: ...", "x86_64-w64-mingw32-ld: ...", "wasm-ld: error: ...".
    static const std::regex delEnlazador{
        R"(^(\S*ld(?:\.exe)?|collect2|clang\S*): (?:(error|warning): )?(.*)$)"};
    if (linea.empty() || linea.front() == ' ') {
        return std::nullopt;  // el código que muestra el compilador, con su marca ^
    }
    Diagnostico diagnostico;
    std::string resto = linea;
    std::smatch partes;
    const bool esDelEnlazador = std::regex_match(linea, partes, delEnlazador);
    if (esDelEnlazador) {
        diagnostico.esAviso = partes[2] == "warning";
        resto = partes[3];
    }
    if (std::regex_match(resto, partes, conLugar)) {
        diagnostico.archivo = partes[1];
        diagnostico.linea = std::stoi(partes[2]);
        diagnostico.columna = partes[3].matched ? std::stoi(partes[3]) : 0;
        diagnostico.esAviso = partes[4] == "warning";
        diagnostico.mensaje = partes[5];
        // GCC: "a.cpp:17:62:   required from here", sin gravedad.
        diagnostico.esNota =
            partes[4] == "note" || (!partes[4].matched && diagnostico.mensaje.starts_with(' '));
    } else if (esDelEnlazador) {
        diagnostico.mensaje = resto;
    } else {
        return std::nullopt;
    }
    return diagnostico;
}

}  // namespace

std::vector<Diagnostico> diagnosticosDe(std::string_view salida) {
    std::vector<Diagnostico> diagnosticos;
    while (!salida.empty()) {
        const std::size_t fin = salida.find('\n');
        if (auto diagnostico = comoDiagnostico(normalizada(salida.substr(0, fin)))) {
            diagnosticos.push_back(std::move(*diagnostico));
        }
        salida.remove_prefix(fin == std::string_view::npos ? salida.size() : fin + 1);
    }
    return diagnosticos;
}

TablaDeErrores::TablaDeErrores(std::vector<PatronDeError> susPatrones)
    : patrones{std::move(susPatrones)} {
    for (const PatronDeError& patron : patrones) {
        try {
            expresiones.emplace_back(patron.mensaje);
        } catch (const std::regex_error&) {
            throw CasosMalEscritos{"línea " + std::to_string(patron.linea) + ": el mensaje «" +
                                   patron.mensaje + "» no es una expresión regular válida"};
        }
    }
}

namespace {

// Cada línea en renglones de hasta 79 caracteres, como los veredictos, para
// una consola de 80 columnas.
std::string enRenglones(std::string_view texto) {
    constexpr std::size_t ancho = 79;
    std::string resultado;
    std::size_t columna = 0;
    std::string palabra;
    std::size_t largo = 0;  // de la palabra, en caracteres
    const auto ponerPalabra = [&] {
        if (palabra.empty()) {
            return;
        }
        if (columna != 0 && columna + 1 + largo > ancho) {
            resultado += '\n';
            columna = 0;
        } else if (columna != 0) {
            resultado += ' ';
            ++columna;
        }
        resultado += palabra;
        columna += largo;
        palabra.clear();
        largo = 0;
    };
    for (const char c : texto) {
        if (c == ' ' || c == '\n') {
            ponerPalabra();
            if (c == '\n') {
                resultado += '\n';
                columna = 0;
            }
            continue;
        }
        palabra += c;
        if ((static_cast<unsigned char>(c) & 0xC0U) != 0x80U) {
            ++largo;  // los bytes de continuación de UTF-8 no son caracteres nuevos
        }
    }
    ponerPalabra();
    return resultado;
}

bool delProyecto(const Diagnostico& diagnostico, std::string_view fuentes) {
    return fuentes.empty() || diagnostico.archivo.starts_with(std::string{fuentes} + "/");
}

// Un error en una cabecera de la biblioteca estándar lo causa una línea del
// proyecto: la que nombran sus notas, antes (GCC) o después (Clang).
void situarEnElProyecto(Diagnostico& diagnostico, const std::vector<Diagnostico>& todos,
                        std::size_t cual, std::string_view fuentes) {
    if (diagnostico.archivo.empty() || delProyecto(diagnostico, fuentes)) {
        return;
    }
    const auto situar = [&](const Diagnostico& nota) {
        if (nota.linea != 0 && delProyecto(nota, fuentes)) {
            diagnostico.archivo = nota.archivo;
            diagnostico.linea = nota.linea;
            diagnostico.columna = nota.columna;
            return true;
        }
        return false;
    };
    for (std::size_t i = cual; i-- > 0 && todos[i].esNota;) {
        if (situar(todos[i])) {
            return;
        }
    }
    for (std::size_t i = cual + 1; i < todos.size() && todos[i].esNota; ++i) {
        if (situar(todos[i])) {
            return;
        }
    }
}

// Tras el último carácter que no es un espacio antes de la línea y la
// columna dadas (contadas desde 1, la columna en bytes, como GCC y Clang).
void situarAntes(Diagnostico& diagnostico, const std::string& texto) {
    std::size_t pos = 0;
    for (int linea = 1; linea < diagnostico.linea && pos != std::string::npos; ++linea) {
        pos = texto.find('\n', pos);
        pos = pos == std::string::npos ? pos : pos + 1;
    }
    if (pos == std::string::npos || diagnostico.columna == 0) {
        return;
    }
    pos = std::min(pos + static_cast<std::size_t>(diagnostico.columna - 1), texto.size());
    while (pos > 0 && std::isspace(static_cast<unsigned char>(texto[pos - 1])) != 0) {
        --pos;
    }
    if (pos == 0) {
        return;
    }
    const std::size_t inicio = texto.rfind('\n', pos - 1);
    const std::size_t columna = pos - (inicio == std::string::npos ? 0 : inicio + 1) + 1;
    diagnostico.linea =
        static_cast<int>(
            std::count(texto.begin(), texto.begin() + static_cast<std::ptrdiff_t>(pos), '\n')) +
        1;
    diagnostico.columna = static_cast<int>(columna);
}

// Lo que se dice de un mensaje que reconoce un patrón: dónde está, qué
// significa y dónde mirar.
std::string redactar(bool falla, Diagnostico& diagnostico, std::string_view fuentes,
                     const PatronDeError& patron, const std::smatch& partes) {
    const std::string carpeta = std::string{fuentes} + "/";
    if (!fuentes.empty() && diagnostico.archivo.starts_with(carpeta)) {
        diagnostico.archivo.erase(0, carpeta.size());
    }
    std::string texto = std::string{arribaLosMensajes} +
                        (falla ? "El juez explica el primer error que reconoce:\n"
                               : "El juez explica la primera advertencia que reconoce:\n");
    if (!diagnostico.archivo.empty()) {
        texto += "En " + diagnostico.archivo;
        if (diagnostico.linea != 0) {
            texto += ", línea " + std::to_string(diagnostico.linea);
        }
        if (diagnostico.columna != 0) {
            texto += ", columna " + std::to_string(diagnostico.columna);
        }
        texto += ": ";
    }
    std::string explicacion = partes.format(patron.explicacion);
    if (diagnostico.archivo.empty() && !explicacion.empty()) {
        explicacion.front() =
            static_cast<char>(std::toupper(static_cast<unsigned char>(explicacion.front())));
    }
    texto += explicacion + "\n";
    if (!patron.mirar.empty()) {
        texto += "Dónde mirar: " + partes.format(patron.mirar) + "\n";
    }
    return enRenglones(texto);
}

}  // namespace

std::optional<Explicacion> TablaDeErrores::explicar(
    std::string_view salida, bool falla, std::string_view fuentes,
    const std::function<std::string(const std::string&)>& leer) const {
    const std::vector<Diagnostico> todos = diagnosticosDe(salida);
    for (std::size_t cual = 0; cual < todos.size(); ++cual) {
        if (todos[cual].esNota || todos[cual].esAviso == falla) {
            continue;  // si falla, cuentan los errores; si no, las advertencias
        }
        for (std::size_t i = 0; i < patrones.size(); ++i) {
            std::smatch partes;
            if (!std::regex_search(todos[cual].mensaje, partes, expresiones[i])) {
                continue;
            }
            Diagnostico diagnostico = todos[cual];
            situarEnElProyecto(diagnostico, todos, cual, fuentes);
            if (patrones[i].antes && leer && !diagnostico.archivo.empty()) {
                situarAntes(diagnostico, leer(diagnostico.archivo));
            }
            std::string texto = redactar(falla, diagnostico, fuentes, patrones[i], partes);
            return Explicacion{patrones[i].clase, std::move(diagnostico), std::move(texto)};
        }
    }
    return std::nullopt;
}

std::string explicarCompilacion(const TablaDeErrores& tabla, std::string_view salida, bool falla,
                                std::string_view fuentes,
                                const std::function<std::string(const std::string&)>& leer) {
    if (auto explicacion = tabla.explicar(salida, falla, fuentes, leer)) {
        return "\n" + explicacion->texto;
    }
    if (!falla) {
        return "";
    }
    return "\n" + enRenglones(
                      "El juez no reconoce este error: lee arriba la primera línea de los "
                      "mensajes del compilador que contiene «error:». En ella están el "
                      "archivo, la línea y la columna del error.\n");
}

}  // namespace juez
