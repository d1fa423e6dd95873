#pragma once

// A pseudo-terminal for tests of what a program does when a person sits at
// the keyboard: the child process gets it as its controlling terminal and as
// its standard input, output and error; the test types and reads at the other
// end.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <sys/types.h>
#include <termios.h>

namespace pruebas {

class TerminalDePrueba {
public:
    TerminalDePrueba();
    ~TerminalDePrueba();
    TerminalDePrueba(const TerminalDePrueba&) = delete;
    TerminalDePrueba& operator=(const TerminalDePrueba&) = delete;

    // Runs tarea in a child process; its return value is the exit status.
    void lanzar(const std::function<int()>& tarea);
    // Runs a program in a child process, with the address-space limit given
    // (in bytes; 0 for none).
    void lanzar(const std::vector<std::string>& orden, std::uint64_t limiteMemoria = 0);

    // Runs tarea as a job under a small shell, as a person's shell runs a
    // command: the child leads the session, like a shell, and runs tarea in
    // a process group of its own, in the foreground or in the background.
    // Unlike a session leader's own group, a job's group can be stopped. The
    // child ends as the job does: the same status, or the same signal.
    void lanzarTrabajo(const std::function<int()>& tarea, bool enPrimerPlano);

    // As fg does: gives the job the terminal and continues it.
    void primerPlano() const;

    // As bg does: continues the job, leaving the terminal to the shell.
    void segundoPlano() const;

    // Sends the signal to the job's process group.
    void senalAlTrabajo(int senal) const;

    // Whether the job is stopped within the given time.
    [[nodiscard]] testing::AssertionResult trabajoDetenido(int milisegundos = 5000) const;

    void teclear(std::string_view teclas) const;

    // Waits until what was typed has reached the terminal's input queue: the
    // pseudo-terminal hands it over a moment later, not at once.
    [[nodiscard]] testing::AssertionResult esperarTecleoEnCola(int milisegundos = 5000) const;

    // How many bytes typed wait in the terminal's input queue, unread.
    [[nodiscard]] int tecleoPendiente() const;

    // Reads what the child writes until texto has appeared; a failure that
    // says what was awaited and what the screen held if it has not after the
    // given time, or once the child has ended without writing it.
    // Everything read so far is in leido().
    testing::AssertionResult esperarTexto(std::string_view texto, int milisegundos = 10000);
    [[nodiscard]] const std::string& leido() const { return pantalla; }

    // Reads whatever the child writes for the given time.
    void leerDurante(int milisegundos);

    // Whether the child is still running after the given time.
    [[nodiscard]] testing::AssertionResult sigueEsperando(int milisegundos) const;

    // Closes our side of the terminal, as a terminal window closed: the
    // child's side hangs up.
    void colgar();

    // Waits for the child to end and returns its wait status; kills it
    // after the given time.
    int esperarFin(int milisegundos = 10000);

    // The terminal's settings as they are now.
    [[nodiscard]] termios ajustes() const;

    // Sets them, as a shell does when it takes the terminal back.
    void ponerAjustes(const termios& ajustes) const;

    [[nodiscard]] pid_t hijo() const { return proceso; }

    // The path of the child's side, to open it from elsewhere.
    [[nodiscard]] const std::string& nombre() const { return ruta; }

private:
    // Whether the child has ended (it is left to esperarFin() to collect), or
    // was collected already.
    [[nodiscard]] bool haTerminado() const;

    int maestro = -1;
    int esclavo = -1;  // kept open, to read the settings and to keep the terminal alive
    std::string ruta;
    pid_t proceso = -1;
    pid_t sesion = -1;     // the child's session, which outlives it
    pid_t trabajo = -1;    // the job's process, under lanzarTrabajo()
    std::string pantalla;  // all the child has written so far
};

// A text, in UTF-8, as a terminal shows it: in the build's encoding, each
// line feed turned into a carriage return and a line feed.
std::string enTerminal(std::string_view utf8);

// Whether two sets of terminal settings are the same in every field a
// program can change.
bool mismosAjustes(const termios& a, const termios& b);

}  // namespace pruebas
