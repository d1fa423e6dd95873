# The README's "Try this", done by a script: excepciones/programa.cpp with
# the try and its catches taken out of escribirCociente(), the lines the try
# held kept. cmake -DORIGEN=... -DDESTINO=... -P sin_catch.cmake
# A lesson changed past recognition is copied as it is, said, so that the
# site still builds: the page's test of an uncaught exception then fails.
file(READ "${ORIGEN}" fuente)
string(REGEX REPLACE
       "(void escribirCociente\\([^)]*\\) {\n)    try {\n([^}]*)\n    }( catch \\([^)]*\\) {\n[^}]*\n    })+\n"
       "\\1\\2\n" cambiada "${fuente}")
if(cambiada STREQUAL fuente)
    message(WARNING "${ORIGEN} has no try and catch in escribirCociente() to take out: "
                    "the page's test of an uncaught exception will fail")
endif()
file(WRITE "${DESTINO}" "${cambiada}")
