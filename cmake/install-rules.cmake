include(GNUInstallDirs)

# On Windows the programs and the README go to the top of the folder, where
# people look for them; elsewhere to the usual bin and doc folders.
if(WIN32)
    set(ejemplos_cpp_BINDIR .)
    set(ejemplos_cpp_DOCDIR .)
else()
    set(ejemplos_cpp_BINDIR "${CMAKE_INSTALL_BINDIR}")
    set(ejemplos_cpp_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
endif()

install(
    TARGETS calculadora_rpn division_excepciones estaticos1 estaticos2
    RUNTIME DESTINATION "${ejemplos_cpp_BINDIR}" COMPONENT ejemplos_cpp_Runtime
)
install(
    FILES README.md
    DESTINATION "${ejemplos_cpp_DOCDIR}"
    COMPONENT ejemplos_cpp_Runtime
)
