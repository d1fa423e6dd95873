#pragma once

namespace consola {

// How a pause went: done (or, with nobody at the terminal, not needed), or
// what it failed to do.
enum class Pausa {
    HECHA,
    SALIDA_PERDIDA,         // the request, or the line after the key, could not be written
    TERMINAL_SIN_DEVOLVER,  // the terminal could not be given its settings back
};

// Keeps a console window open until the user has read it: waits for one key.
// What the program wrote must have been written out before.
//
// On Windows it runs the command interpreter's "pause". Elsewhere there is no
// such command, so a stand-in does the same on a terminal: it asks for a key,
// waits for it without echo and without Enter, and leaves the terminal as it
// found it. It waits only when standard input and standard output are both a
// terminal, and the input is the program's own controlling terminal;
// otherwise nobody is there to read the screen (the output goes to a pipe or
// a file), or to press a key that the program could take on its own (input
// from a pipe, or from a terminal that is not its own, as under setsid), so
// it returns at once and writes nothing, and scripted runs never block.
//
// It gives the terminal back only what it took: only while the program is in
// the foreground, and only when the terminal still holds the mode the pause
// set (another program may have changed it since). While it waits, a signal
// that ends the program gives the terminal back first, and one the user
// ignores stays ignored. Stopping the program (Ctrl-Z, or any stop) gives the
// user their settings back; whenever it is continued in the foreground, it
// takes the mode again and asks again, and in the background it waits,
// stopped, until it is brought to the foreground. If the single-key mode
// cannot be set at all, it does not wait. Once it returns, every signal is
// handled as before it.
Pausa pausar();

}  // namespace consola
