# Packages of the four programs: a .tar.gz and a .deb on Linux, a .zip of
# the Windows build. `cpack` in a build folder makes them, or the package
# workflows: cmake --workflow --preset paquetes (Linux), --preset windows.
set(CPACK_PACKAGE_NAME ejemplos-cpp)
set(CPACK_PACKAGE_VENDOR "The ejemplos_cpp authors")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "four small Spanish console programs teaching C++")
set(CPACK_PACKAGE_DESCRIPTION
    "Four small console programs, with Spanish texts, each meant to be run, read
and changed, and each showing one C++ technique:
 calculadora_rpn evaluates integer expressions in reverse Polish notation,
 with its operand stack inside a class; division_excepciones divides pairs
 of numbers and reports a zero divisor by exception; estaticos1 and
 estaticos2 show a class-wide counter of the live objects of a small
 polymorphic family of animals.")
set(CPACK_RESOURCE_FILE_README "${PROJECT_SOURCE_DIR}/README.md")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
else()
    set(CPACK_GENERATOR TGZ DEB)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${mantenedor}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
