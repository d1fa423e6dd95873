#pragma once

namespace consola {

// Keeps a console window open until the user has read it: waits for one key.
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
// While it waits, a signal that ends the program gives the terminal back
// first, and one the user ignores stays ignored. Stopping the program (Ctrl-Z)
// gives the user their settings back; continuing it in the foreground asks
// again and waits as before, and in the background it waits, stopped, until
// it is brought to the foreground. Once it returns, every signal is handled
// as before it.
//
// Standard output is flushed first, so the program's last words come before
// the request.
void pausar();

}  // namespace consola
