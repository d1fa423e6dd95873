include(GNUInstallDirs)

install(
    TARGETS calculadora_rpn division_excepciones estaticos1 estaticos2
    RUNTIME COMPONENT ejemplos_cpp_Runtime
)
install(
    FILES README.md
    DESTINATION "${CMAKE_INSTALL_DOCDIR}"
    COMPONENT ejemplos_cpp_Runtime
)
