#pragma once

namespace consola {

// Keeps a console window open until the user has read it: waits for one key.
//
// On Windows it runs the command interpreter's "pause". Elsewhere there is no
// such command, so a stand-in does the same on a terminal: it asks for a key,
// waits for it without echo and without Enter, and leaves the terminal as it
// found it. When standard input is not a terminal there is nobody to press a
// key, so it returns at once and writes nothing, and scripted runs never block.
//
// Standard output is flushed first, so the program's last words come before
// the request.
void pausar();

}  // namespace consola
