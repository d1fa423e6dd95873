# Building inside the source tree mixes generated files with the sources.
if(CMAKE_SOURCE_DIR STREQUAL CMAKE_BINARY_DIR)
    message(FATAL_ERROR "Build in a separate folder, for example: cmake --preset dev")
endif()
