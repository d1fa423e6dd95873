# The learners' builds run every compile and link through the judge's
# launcher, which passes the compiler's output through and then explains
# its first error in Spanish (ejercicios/juez/errores.toml). It must exist
# before the first compile, so it is built here, at configure time, with the
# build machine's compiler: in the Windows build on Linux too, since
# MinGW-w64 runs on this machine, not under Wine; on a Windows machine, with
# the build's own MinGW-w64, as a Windows program that writes in the
# console's encoding. It is built again only when its sources change; the
# table is read at each failure, so a new pattern needs no rebuild. Where it
# does not build, the build goes on without it, as before.
if(CMAKE_CROSSCOMPILING)
    find_program(ejemplos_cpp_CXX_DE_LA_MAQUINA NAMES c++ g++ clang++)
    if(NOT ejemplos_cpp_CXX_DE_LA_MAQUINA)
        message(WARNING "No compiler for this machine builds the judge's compiler launcher, "
                        "and compile errors go unexplained")
        return()
    endif()
    set(compilador "${ejemplos_cpp_CXX_DE_LA_MAQUINA}")
else()
    set(compilador "${CMAKE_CXX_COMPILER}")
endif()
set(juez "${PROJECT_SOURCE_DIR}/ejercicios/juez")
set(fuentes "${juez}/lanzador.cpp" "${juez}/compilador.cpp" "${juez}/casos.cpp"
            "${juez}/sistema.cpp" "${juez}/veredicto.cpp")
set(cabeceras "${juez}/compilador.hpp" "${juez}/casos.hpp" "${juez}/sistema.hpp"
              "${juez}/veredicto.hpp")
set(lanzador "${PROJECT_BINARY_DIR}/lanzador-del-juez")
set(opciones -std=c++20 -O1 "-I${PROJECT_SOURCE_DIR}")
if(CMAKE_HOST_WIN32)
    # Static, as the programs are, so that it runs whatever the PATH holds;
    # its texts in the encoding of the build's, as the judge writes them.
    string(APPEND lanzador ".exe")
    list(APPEND fuentes "${PROJECT_SOURCE_DIR}/consola/texto.cpp")
    list(APPEND cabeceras "${PROJECT_SOURCE_DIR}/consola/texto.hpp")
    list(APPEND opciones -municode -static -finput-charset=UTF-8 -fexec-charset=UTF-8)
    if(ejemplos_cpp_CODIFICACION STREQUAL "UTF-8")
        list(APPEND opciones -DCONSOLA_UTF8)
    endif()
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${fuentes} ${cabeceras})

set(construir FALSE)
foreach(fuente IN LISTS fuentes cabeceras)
    if(NOT EXISTS "${lanzador}" OR "${fuente}" IS_NEWER_THAN "${lanzador}")
        set(construir TRUE)
    endif()
endforeach()
if(construir)
    message(STATUS "Building the judge's compiler launcher")
    execute_process(
        COMMAND "${compilador}" ${opciones} ${fuentes} -o "${lanzador}"
        RESULT_VARIABLE fallo
        ERROR_VARIABLE mensajes
    )
    if(fallo)
        message(WARNING "The judge's compiler launcher does not build, and compile errors go "
                        "unexplained:\n${mensajes}")
        file(REMOVE "${lanzador}")
        return()
    endif()
endif()

set(CMAKE_CXX_COMPILER_LAUNCHER "${lanzador}" "${juez}/errores.toml" "${PROJECT_SOURCE_DIR}")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_CXX_COMPILER_LAUNCHER})
