# What `cmake --install` puts where a Debian desktop looks for it:
#   bin/lumivar, bin/lumivar-cli
#   share/doc/lumivar/            the user guide, its pictures and example files (the window's
#                                 links open it)
#   share/applications/           the desktop entry
#   share/icons/hicolor/*/apps/   the icon at the usual sizes and as SVG
#   share/metainfo/               the AppStream description for software centres
#   share/man/man1/               the manual pages of both programs
# The window finds its guide relative to its executable (../share/doc/lumivar), so the tree
# can be installed under any prefix.
include(GNUInstallDirs)

# The program's public identity. Set them to the project's real home when it is published: the
# AppStream id must be a reverse domain name the project controls, and software centres load the
# screenshots from the home page's screenshots/ folder (a copy of docs/screenshots).
set(LUMIVAR_HOMEPAGE "https://lumivar.example.org" CACHE STRING "The project's home page")
set(LUMIVAR_APP_ID "org.example.lumivar" CACHE STRING "AppStream component id (reverse domain name)")
set(LUMIVAR_MAINTAINER "Lumivar developers <maintainers@users.noreply.c-seed-1a83ea50.example>"
    CACHE STRING "Maintainer of the Debian package: name <address>")

set(LUMIVAR_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/lumivar)
set(LUMIVAR_GENERATED ${PROJECT_BINARY_DIR}/generated)

install(TARGETS lumivar-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET lumivar)
  install(TARGETS lumivar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The guide, with the pictures it shows, and the licence terms.
install(FILES ${PROJECT_SOURCE_DIR}/docs/guide.html DESTINATION ${LUMIVAR_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/screenshots DESTINATION ${LUMIVAR_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/examples DESTINATION ${LUMIVAR_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${LUMIVAR_DOCDIR})

# Desktop entry, icons and AppStream metainfo: the window program's.
if(TARGET lumivar)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/lumivar.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/lumivar-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME lumivar.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/lumivar.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  configure_file(${PROJECT_SOURCE_DIR}/resources/lumivar.metainfo.xml.in
                 ${LUMIVAR_GENERATED}/${LUMIVAR_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${LUMIVAR_GENERATED}/${LUMIVAR_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# Manual pages and the changelog, compressed as Debian wants them (gzip -9n: no name, no time,
# so the package is reproducible). The changelog's date line is the release date in RFC 2822.
include(${CMAKE_CURRENT_LIST_DIR}/ReleaseDate.cmake)
set(LUMIVAR_GZIPPED)
foreach(source IN ITEMS docs/man/lumivar.1 docs/man/lumivar-cli.1 packaging/changelog)
  get_filename_component(name ${source} NAME)
  set(input ${LUMIVAR_GENERATED}/${name})
  configure_file(${PROJECT_SOURCE_DIR}/${source}.in ${input} @ONLY)
  set(copy ${LUMIVAR_GENERATED}/gz/${name})
  add_custom_command(OUTPUT ${copy}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${input} ${copy}
    COMMAND gzip -9nf ${copy}
    DEPENDS ${input} VERBATIM)
  list(APPEND LUMIVAR_GZIPPED ${copy}.gz)
endforeach()
add_custom_target(lumivar_gzipped_docs ALL DEPENDS ${LUMIVAR_GZIPPED})
install(FILES ${LUMIVAR_GENERATED}/gz/lumivar-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TARGET lumivar)
  install(FILES ${LUMIVAR_GENERATED}/gz/lumivar.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES ${LUMIVAR_GENERATED}/gz/changelog.gz DESTINATION ${LUMIVAR_DOCDIR})
