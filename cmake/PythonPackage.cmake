# The Debian package python3-lumivar: the Python package lumivar for Debian's python3, in
# /usr/lib/python3/dist-packages. Its own CPack configuration, build/CPackPythonConfig.cmake,
# packs the install component "python_deb", which `cmake --install` leaves out:
#   cpack --config build/CPackPythonConfig.cmake -B DIR   (scripts/package.sh does it)
install(TARGETS lumivar_python LIBRARY DESTINATION lib/python3/dist-packages/lumivar
        COMPONENT python_deb EXCLUDE_FROM_ALL)
install(FILES ${LUMIVAR_PYTHON_PACKAGE_FILES} DESTINATION lib/python3/dist-packages/lumivar
        COMPONENT python_deb EXCLUDE_FROM_ALL)
install(DIRECTORY ${LUMIVAR_DIST_INFO} DESTINATION lib/python3/dist-packages
        COMPONENT python_deb EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${LUMIVAR_GENERATED}/gz/changelog.gz
        DESTINATION share/doc/python3-lumivar COMPONENT python_deb EXCLUDE_FROM_ALL)

# The compiled part is built for one Python version: python3 of that version only.
string(REPLACE "." ";" python_parts ${LUMIVAR_PYTHON_VERSION})
list(GET python_parts 0 python_major)
list(GET python_parts 1 python_minor)
math(EXPR python_after "${python_minor} + 1")
set(LUMIVAR_PYTHON_DEPENDS "python3 (>= ${LUMIVAR_PYTHON_VERSION}), \
python3 (<< ${python_major}.${python_after}), python3-numpy")
if(DEFINED LUMIVAR_NUMPY_ABI)
  string(APPEND LUMIVAR_PYTHON_DEPENDS ", python3-numpy-abi${LUMIVAR_NUMPY_ABI}")
endif()
# lumivar's own configuration, with what differs.
file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/CPackPythonConfig.cmake CONTENT "\
include(\"${PROJECT_BINARY_DIR}/CPackConfig.cmake\")
set(CPACK_INSTALL_CMAKE_PROJECTS \"${PROJECT_BINARY_DIR};${PROJECT_NAME};python_deb;/\")
set(CPACK_PACKAGE_NAME python3-lumivar)
set(CPACK_PACKAGE_FILE_NAME python3-lumivar)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY \"thermal radiometry for numpy (Python 3)\")
set(CPACK_DEBIAN_PACKAGE_SOURCE lumivar)
set(CPACK_DEBIAN_PACKAGE_SECTION python)
set(CPACK_DEBIAN_PACKAGE_DEPENDS \"${LUMIVAR_PYTHON_DEPENDS}\")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION \"Lumivar's radiometric model as a Python package over numpy arrays:
Planck's law, radiance temperature, in-band radiance and its temperature,
disc view factors, and whole calculations as lumivar-cli runs them, in
80-bit extended precision and on all cores.\")
set(CPACK_OUTPUT_CONFIG_FILE \"${PROJECT_BINARY_DIR}/CPackPythonConfig.cmake\")
")
