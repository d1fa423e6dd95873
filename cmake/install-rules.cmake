include(GNUInstallDirs)

# On Windows the programs, a README for Windows and the license go to the top
# of the folder, where people look for them; elsewhere to the usual bin, doc and man
# folders, the documentation under the package's own name.
if(WIN32)
    set(ejemplos_cpp_BINDIR .)
    set(ejemplos_cpp_DOCDIR .)
else()
    set(ejemplos_cpp_BINDIR "${CMAKE_INSTALL_BINDIR}")
    set(ejemplos_cpp_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/ejemplos-cpp")
endif()

install(
    TARGETS ${ejemplos_cpp_PROGRAMAS}
    RUNTIME DESTINATION "${ejemplos_cpp_BINDIR}" COMPONENT ejemplos_cpp_Runtime
)
# On Windows, a README of its own that says how to run the programs there,
# with the line ends of Windows.
if(WIN32)
    configure_file(paquetes/windows/README.txt.in "${PROJECT_BINARY_DIR}/README.txt" @ONLY
                   NEWLINE_STYLE CRLF)
    install(FILES "${PROJECT_BINARY_DIR}/README.txt" DESTINATION . COMPONENT ejemplos_cpp_Runtime)
    install(FILES LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT ejemplos_cpp_Runtime)
    return()
endif()
install(FILES README.md README.es.md DESTINATION "${ejemplos_cpp_DOCDIR}" COMPONENT ejemplos_cpp_Runtime)

set(ejemplos_cpp_MANTENEDOR "" CACHE STRING
    "Who maintains the packages, as Name <address>; whoever builds them sets it")
set(mantenedor "${ejemplos_cpp_MANTENEDOR}")
if(mantenedor STREQUAL "")
    set(mantenedor "Unnamed packager <packager@example.invalid>")
endif()

# The license as a machine-readable copyright file, the form Debian reads.
file(READ LICENSE licencia)
string(REGEX REPLACE "\n\n" "\n.\n" licencia "${licencia}")
string(REGEX REPLACE "\n([^\n])" "\n \\1" licencia "\n${licencia}")
string(REGEX REPLACE "\n+$" "" licencia "${licencia}")
file(WRITE "${PROJECT_BINARY_DIR}/copyright"
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}

Files: *
Copyright: 2026 The ejemplos_cpp authors
License: Expat${licencia}
")

# The manual pages say which encoding this build writes.
if(ejemplos_cpp_CODIFICACION STREQUAL "UTF-8")
    set(ENCODING_SECTION ".SH ENCODING\nThis build writes its texts in UTF-8, for the terminals of Linux and macOS.\nThe build for the Windows console writes code page 850 instead.")
else()
    set(ENCODING_SECTION ".SH ENCODING\nThis build writes its texts in code page 850, the character set of the\nWindows console they were written for: \\['a] is the single byte 0xA0,\n\\[~n] 0xA4, and so on.\nOn a UTF-8 terminal, pipe the output through\n.BR iconv (1)\nwith\n.BR \"\\-f CP850 \\-t UTF\\-8\" ,\nor use the build with UTF-8 texts.")
endif()

# Every program has its manual page, paquetes/man/<program>.1.in. They go
# compressed, with the changelog, and without a timestamp, so that the same
# sources give the same package.
# A page missing is the maintainers' side of a change left undone: their
# builds and the packages' stop there. A user's or a learner's build (after
# the track's last exercise, a new program) warns, and builds and installs
# the program without one.
option(ejemplos_cpp_MANUALES_OBLIGATORIOS
       "Stop configuring when a program has no manual page (developer builds, packages)"
       ${ejemplos_cpp_DEVELOPER_MODE})
set(paginas "")
foreach(programa IN LISTS ejemplos_cpp_PROGRAMAS)
    set(pagina "paquetes/man/${programa}.1.in")
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${pagina}")
        if(ejemplos_cpp_MANUALES_OBLIGATORIOS)
            set(gravedad FATAL_ERROR)
        else()
            set(gravedad WARNING)
        endif()
        message(${gravedad} "The program ${programa} has no manual page: write ${pagina} "
                            "(HACKING.md, Changing a program, says how).")
        continue()
    endif()
    configure_file("${pagina}" "man/${programa}.1" @ONLY)
    list(APPEND paginas "man/${programa}.1")
endforeach()
configure_file(paquetes/changelog.in changelog @ONLY)
set(salidas "")
foreach(fichero IN LISTS paginas ITEMS changelog)
    add_custom_command(
        OUTPUT "${fichero}.gz"
        COMMAND gzip -9nf -k "${fichero}"
        DEPENDS "${PROJECT_BINARY_DIR}/${fichero}"
        WORKING_DIRECTORY "${PROJECT_BINARY_DIR}"
        VERBATIM
    )
    list(APPEND salidas "${PROJECT_BINARY_DIR}/${fichero}.gz")
endforeach()
add_custom_target(documentacion ALL DEPENDS ${salidas})

list(TRANSFORM paginas REPLACE "(.+)" "${PROJECT_BINARY_DIR}/\\1.gz")
install(FILES ${paginas} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1" COMPONENT ejemplos_cpp_Runtime)
install(
    FILES "${PROJECT_BINARY_DIR}/copyright" "${PROJECT_BINARY_DIR}/changelog.gz"
    DESTINATION "${ejemplos_cpp_DOCDIR}"
    COMPONENT ejemplos_cpp_Runtime
)
