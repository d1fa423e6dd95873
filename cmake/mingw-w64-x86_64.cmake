# Cross-compiles the programs for 64-bit Windows with Debian's MinGW-w64
# (package g++-mingw-w64-x86-64), in its POSIX-threads flavour, which
# GoogleTest needs. The programs are linked statically, so each
# .exe runs on its own; Wine runs them here. On Windows itself (a learner's
# MinGW-w64, its g++ on the PATH) nothing is cross-compiled, and the programs
# run as they are.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
if(CMAKE_HOST_WIN32)
    return()
endif()

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)  # GoogleTest builds some C too
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Wine maps its shared user data at a fixed address; now and then, about once
# in a thousand starts, address-space randomisation has put something there
# first and Wine fails to start the program ("failed to map the shared user
# data"). Without randomisation the layout is the same every time.
set(CMAKE_CROSSCOMPILING_EMULATOR setarch -R wine)
