#pragma once

namespace consola {

// How a pause went.
enum class Pausa {
    HECHA,                  // done, or not needed
    SALIDA_PERDIDA,         // the request, or the line after the key, could not be written
    TERMINAL_SIN_DEVOLVER,  // the terminal could not be given its settings back
};

// Keeps a console window open until the user has read it: asks for a key and
// waits for one. On Windows it is the command interpreter's "pause"; in a
// browser, nothing. Elsewhere it waits only when standard input and standard
// output are both the program's own controlling terminal, where someone sees
// the request and can press the key; otherwise it writes nothing and returns
// at once. While it waits every key is a key, Ctrl-C and Ctrl-Z included, and
// after it the terminal has back exactly the settings the pause changed. A
// signal from outside that ends or stops the program finds them given back
// first; continued in the foreground, the pause asks again.
Pausa pausar();

}  // namespace consola
