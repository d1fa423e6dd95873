# A program without its manual page, as after the exercises' last one: a
# copy of the project, one page taken out, configured as a user's build,
# which warns and installs the program without it, and as a maintainer's,
# which stops. Run with -DFUENTES=<the project> -DCARPETA=<scratch folder>
# -DCOMPILADOR=<C++ compiler>.
set(copia "${CARPETA}/proyecto")
file(REMOVE_RECURSE "${CARPETA}")
file(MAKE_DIRECTORY "${copia}")
foreach(parte IN ITEMS CMakeLists.txt LICENSE README.md README.es.md cmake consola calculadora
                       excepciones estaticos paquetes)
    file(COPY "${FUENTES}/${parte}" DESTINATION "${copia}")
endforeach()
file(REMOVE "${copia}/paquetes/man/estaticos2.1.in")

function(configurar nombre)
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -S "${copia}" -B "${CARPETA}/${nombre}" -G Ninja
                "-DCMAKE_CXX_COMPILER=${COMPILADOR}" -DCMAKE_BUILD_TYPE=
                -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=OFF ${ARGN}
        RESULT_VARIABLE estado
        OUTPUT_VARIABLE salida
        ERROR_VARIABLE errores)
    set(estado "${estado}" PARENT_SCOPE)
    # CMake wraps a message's lines; read it as one.
    string(REGEX REPLACE "[ \n]+" " " errores "${errores}")
    set(errores "${errores}" PARENT_SCOPE)
endfunction()

set(aviso "The program estaticos2 has no manual page: write paquetes/man/estaticos2.1.in")
string(REPLACE "." "[.]" aviso_regex "${aviso}")

configurar(usuario)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "a user's build stops without the page:\n${errores}")
endif()
if(NOT errores MATCHES "CMake Warning.*${aviso_regex}")
    message(FATAL_ERROR "a user's build says nothing of the missing page:\n${errores}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${CARPETA}/usuario" -j 2
                RESULT_VARIABLE estado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "a user's build does not build:\n${salida}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${CARPETA}/usuario" --prefix "${CARPETA}/raiz"
                RESULT_VARIABLE estado OUTPUT_VARIABLE salida ERROR_VARIABLE salida)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "a user's build does not install:\n${salida}")
endif()
foreach(instalado IN ITEMS bin/estaticos2 bin/estaticos1 share/man/man1/estaticos1.1.gz)
    if(NOT EXISTS "${CARPETA}/raiz/${instalado}")
        message(FATAL_ERROR "a user's build does not install ${instalado}:\n${salida}")
    endif()
endforeach()

# The developer presets' mode makes it an error by default; the packages'
# preset asks for it by name.
foreach(mantenedor IN ITEMS "-Dejemplos_cpp_DEVELOPER_MODE=ON;-DBUILD_TESTING=OFF"
                            "-Dejemplos_cpp_MANUALES_OBLIGATORIOS=ON")
    configurar(mantenedor ${mantenedor})
    if(estado EQUAL 0 OR NOT errores MATCHES "CMake Error.*${aviso_regex}")
        message(FATAL_ERROR "a maintainer's build (${mantenedor}) goes on without the page:\n"
                            "${errores}")
    endif()
    file(REMOVE_RECURSE "${CARPETA}/mantenedor")
endforeach()
file(REMOVE_RECURSE "${CARPETA}")
