#pragma once

namespace consola {

// How a pause went.
enum class Pausa {
    HECHA,                  // done, or not needed
    SALIDA_PERDIDA,         // the request, or the line after the key, could not be written
    TERMINAL_SIN_DEVOLVER,  // the terminal could not be given its settings back
};

// Keeps a console window open until the user has read it: asks for a key and
// waits for one, only where someone sees the request and can press the key:
// where standard input and standard output are both the console on Windows,
// whose command interpreter's "pause" it is there, and both the program's own
// controlling terminal elsewhere. Otherwise it writes nothing and returns at
// once; in a browser it is nothing. While it waits every key is a key,
// Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q included, and after it the terminal has
// back exactly the settings the pause changed. A signal from outside that
// ends or stops the program finds them given back first; continued in the
// foreground, the pause asks again.
Pausa pausar();

}  // namespace consola
