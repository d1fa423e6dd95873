# The README's "Try this", done by a script: excepciones/programa.cpp with
# the try and its catch taken out of escribirCociente(), the two lines the
# try held kept. cmake -DORIGEN=... -DDESTINO=... -P sin_catch.cmake
file(READ "${ORIGEN}" fuente)
string(REGEX REPLACE "    try {\n([^}]*)\n    } catch \\(const DivisionPorCero& error\\) {\n[^}]*}\n"
       "\\1\n" cambiada "${fuente}")
if(cambiada STREQUAL fuente)
    message(FATAL_ERROR "${ORIGEN} has no try and catch of DivisionPorCero to take out")
endif()
file(WRITE "${DESTINO}" "${cambiada}")
