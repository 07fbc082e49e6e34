# SPDX-License-Identifier: MIT
# What is installed, by `cmake --install` and in every package. Components sort the files by
# where they go: programma everywhere; testi, the plain texts (the licence, the changelog and,
# with a static program, the notices of the libraries linked into it), in the tarball, the zip
# and an install from source; debian, what Debian asks of its own packages, only in the .deb,
# whose copyright file and changelog say the same in Debian's formats.
set(SCAGLIONI_MANUTENTORE "scaglioni maintainers <scaglioni@example.invalid>"
  CACHE STRING "Maintainer named in the Debian package and its changelog")

set(scaglioni_testi LICENSE CHANGELOG.md)
if(scaglioni_statico)
  list(APPEND scaglioni_testi THIRD-PARTY-NOTICES.txt)
endif()

if(WIN32)
  # The zip holds the .exe, the README and the plain texts side by side.
  install(TARGETS scaglioni RUNTIME DESTINATION . COMPONENT programma)
  install(FILES README.md DESTINATION . COMPONENT programma)
  install(FILES ${scaglioni_testi} DESTINATION . COMPONENT testi)
  return()
endif()

# Manual pages and changelogs are stored compressed, without a name or time in the header.
find_program(SCAGLIONI_GZIP gzip)
mark_as_advanced(SCAGLIONI_GZIP)
if(NOT SCAGLIONI_GZIP)
  message(FATAL_ERROR "gzip is needed to compress the manual page")
endif()
add_custom_command(OUTPUT scaglioni.1.gz
  COMMAND ${SCAGLIONI_GZIP} -9nkf scaglioni.1
  DEPENDS ${PROJECT_BINARY_DIR}/scaglioni.1
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  VERBATIM)
add_custom_command(OUTPUT changelog.gz
  COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
          -DUSCITA=${PROJECT_BINARY_DIR}/changelog -DPACCHETTO=${PROJECT_NAME}
          -DMANUTENTORE=${SCAGLIONI_MANUTENTORE} -DGZIP=${SCAGLIONI_GZIP}
          -P ${PROJECT_SOURCE_DIR}/cmake/changelog-debian.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/changelog-debian.cmake
  VERBATIM)
add_custom_target(documenti ALL DEPENDS
  ${PROJECT_BINARY_DIR}/scaglioni.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)
# A static program holds the C library and GCC's runtime: the copyright file says so, in
# paragraphs of its own.
set(SCAGLIONI_COPYRIGHT_STATICO "")
if(scaglioni_statico)
  file(READ pacchetti/copyright-statico.in SCAGLIONI_COPYRIGHT_STATICO)
  string(CONFIGURE "${SCAGLIONI_COPYRIGHT_STATICO}" SCAGLIONI_COPYRIGHT_STATICO @ONLY)
endif()
configure_file(pacchetti/copyright.in copyright @ONLY)

install(TARGETS scaglioni RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programma)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programma)
install(FILES ${PROJECT_BINARY_DIR}/scaglioni.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT programma)
install(FILES ${scaglioni_testi} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT testi)
install(FILES ${PROJECT_BINARY_DIR}/copyright ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
# The one override is for the static link, and goes only with it.
if(scaglioni_statico)
  install(FILES pacchetti/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    RENAME ${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
endif()
