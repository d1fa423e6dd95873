# The learners' builds run every compile and link through the judge's
# launcher, which passes the compiler's output through and then explains
# its first error in Spanish (ejercicios/juez/errores.toml). It must exist
# before the first compile, so it is built here, at configure time, with the
# build machine's compiler: in the Windows build too, since MinGW-w64 runs
# on this machine, not under Wine. It is built again only when its sources
# change; the table is read at each failure, so a new pattern needs no
# rebuild. It runs the compiler the POSIX way: on a Windows machine, and
# wherever it does not build, the build goes on without it, as before.
if(CMAKE_HOST_WIN32)
    return()
endif()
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
set(fuentes "${juez}/lanzador.cpp" "${juez}/compilador.cpp" "${juez}/casos.cpp")
set(cabeceras "${juez}/compilador.hpp" "${juez}/casos.hpp")
set(lanzador "${PROJECT_BINARY_DIR}/lanzador-del-juez")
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
        COMMAND "${compilador}" -std=c++20 -O1 "-I${PROJECT_SOURCE_DIR}" ${fuentes} -o "${lanzador}"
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
