# The web preset's toolchain: Emscripten's own toolchain file, found beside
# the emcc on the PATH (through its symbolic link, as Debian installs it) or
# in the folder ejemplos_cpp_EMSCRIPTEN names, so that no installation's
# path is written in a preset.
set(ejemplos_cpp_EMSCRIPTEN "${ejemplos_cpp_EMSCRIPTEN}" CACHE PATH
    "Emscripten's folder, the one holding emcc and cmake/Modules/Platform/Emscripten.cmake")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ejemplos_cpp_EMSCRIPTEN)
if(NOT ejemplos_cpp_EMSCRIPTEN)
    find_program(ejemplos_cpp_EMCC emcc)
    if(ejemplos_cpp_EMCC)
        file(REAL_PATH "${ejemplos_cpp_EMCC}" emcc)
        cmake_path(GET emcc PARENT_PATH ejemplos_cpp_EMSCRIPTEN)
    endif()
endif()
set(plataforma "${ejemplos_cpp_EMSCRIPTEN}/cmake/Modules/Platform/Emscripten.cmake")
if(NOT ejemplos_cpp_EMSCRIPTEN OR NOT EXISTS "${plataforma}")
    message(FATAL_ERROR
        "Emscripten not found: install it (Debian: apt install emscripten) so that emcc is on "
        "the PATH, or give its folder with -Dejemplos_cpp_EMSCRIPTEN=<folder holding emcc>")
endif()
include("${plataforma}")

# Emscripten's link step runs its JavaScript tools under node, which need the
# acorn module: emsdk's Emscripten has it in its own node_modules, Debian's in
# the folder of Debian's node modules, which a node from elsewhere does not
# search. Links, here and in the build, are then given that folder.
find_path(ejemplos_cpp_NODE_PATH NAMES acorn/package.json
          HINTS "${ejemplos_cpp_EMSCRIPTEN}/node_modules" /usr/share/nodejs
          NO_CMAKE_FIND_ROOT_PATH)
if(ejemplos_cpp_NODE_PATH)
    set(ENV{NODE_PATH} "${ejemplos_cpp_NODE_PATH}")
    set(CMAKE_C_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${ejemplos_cpp_NODE_PATH}")
    set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_C_LINKER_LAUNCHER}")
endif()
