# SPDX-License-Identifier: MIT
# What is installed, by `cmake --install` and in every package. Components sort the files by
# where they go: programma everywhere; testi, the plain texts (the licence, the changelog and,
# with a static program, the notices of the libraries linked into it), in the tarball, the zip
# and an install from source; debian, what Debian asks of its own packages, only in the .deb,
# whose copyright file and changelog say the same in Debian's formats.
# Folders made by an install or a package are 0755 whatever the caller's umask (a login user's
# is 0002 on Debian 13 and Ubuntu); the install rules already give files 0644 or 0755.
# cpack takes the same for the folders it packs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Who answers for the packages: "Name <address>", given by whoever builds them (tools/release
# takes it, and refuses the placeholder, which reaches nobody).
set(scaglioni_segnaposto "scaglioni maintainers <scaglioni@example.invalid>")
if(NOT "$ENV{SCAGLIONI_MANUTENTORE}" STREQUAL "")
  set(scaglioni_segnaposto "$ENV{SCAGLIONI_MANUTENTORE}")
endif()
set(SCAGLIONI_MANUTENTORE "${scaglioni_segnaposto}"
  CACHE STRING "Maintainer named in the Debian package, its changelog and the bills of materials")

# The distribution the build runs on, whose packages a static program holds, as
# /etc/os-release names it: the package note and the table of what went into the program
# (so each bill of materials) name it.
set(scaglioni_os_id "")
set(scaglioni_os_versione "")
set(scaglioni_os_nome "")
if(EXISTS /etc/os-release)
  file(STRINGS /etc/os-release scaglioni_os REGEX "^(ID|VERSION_ID|VERSION_CODENAME)=")
  foreach(riga IN LISTS scaglioni_os)
    if(riga MATCHES "^ID=\"?([^\"]*)\"?$")
      set(scaglioni_os_id "${CMAKE_MATCH_1}")
    elseif(riga MATCHES "^VERSION_ID=\"?([^\"]*)\"?$")
      set(scaglioni_os_versione "${CMAKE_MATCH_1}")
    elseif(riga MATCHES "^VERSION_CODENAME=\"?([^\"]*)\"?$")
      set(scaglioni_os_nome "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endif()
# The Debian distribution a .deb is built for, which its changelog names: the one the build
# runs on, or UNRELEASED where that is no Debian release.
set(scaglioni_distribuzione UNRELEASED)
if(scaglioni_os_id STREQUAL "debian" AND scaglioni_os_nome MATCHES "^[a-z]+$")
  set(scaglioni_distribuzione "${scaglioni_os_nome}")
endif()
set(scaglioni_distro "")
if(scaglioni_os_id AND scaglioni_os_versione)
  set(scaglioni_distro "${scaglioni_os_id}-${scaglioni_os_versione}")
endif()

set(scaglioni_testi LICENSE CHANGELOG.md)
# A static program linked by GNU ld holds what its link map names: once it is linked, the
# map's one reader (cmake/contenuto.cmake) writes the table of what went in, contenuto.tsv,
# with the versions the system's packages give, and from it the notices and, for a .deb, the
# copyright file's paragraphs on them. MSVC's static runtime asks for no notice.
set(scaglioni_avvisi OFF)
if(scaglioni_statico AND NOT MSVC)
  set(scaglioni_avvisi ON)
  list(APPEND scaglioni_testi ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt)
  string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" scaglioni_cpu)
  set(scaglioni_avvisi_comando ${CMAKE_COMMAND} -DMAPPA=${PROJECT_BINARY_DIR}/scaglioni.map
    -DAVVISI=${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt
    -DTABELLA=${PROJECT_BINARY_DIR}/contenuto.tsv -DDISTRO=${scaglioni_distro}
    -DUSCITA=${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt
    "-DPROGRAMMA=${PROJECT_NAME} ${PROJECT_VERSION} for ${CMAKE_SYSTEM_NAME} on ${scaglioni_cpu}")
  set(scaglioni_avvisi_uscite ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt
    ${PROJECT_BINARY_DIR}/contenuto.tsv)
  set(scaglioni_avvisi_fonti ${PROJECT_SOURCE_DIR}/THIRD-PARTY-NOTICES.txt
    ${PROJECT_SOURCE_DIR}/cmake/contenuto.cmake)
endif()

if(scaglioni_avvisi AND WIN32)
  add_custom_command(OUTPUT ${scaglioni_avvisi_uscite}
    COMMAND ${scaglioni_avvisi_comando} -P ${PROJECT_SOURCE_DIR}/cmake/contenuto.cmake
    DEPENDS scaglioni ${scaglioni_avvisi_fonti}
    VERBATIM)
  add_custom_target(avvisi ALL DEPENDS ${scaglioni_avvisi_uscite})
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
          -DDISTRIBUZIONE=${scaglioni_distribuzione} "-DAUTORI=${SCAGLIONI_AUTORI}"
          -P ${PROJECT_SOURCE_DIR}/cmake/changelog-debian.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/changelog-debian.cmake
  VERBATIM)
add_custom_target(documenti ALL DEPENDS
  ${PROJECT_BINARY_DIR}/scaglioni.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)
# A static program holds the C library and GCC's runtime: the copyright file says so, in
# paragraphs of its own, written with the notices.
configure_file(pacchetti/copyright.in copyright-progetto @ONLY)
if(scaglioni_avvisi)
  set(scaglioni_copyright ${PROJECT_BINARY_DIR}/copyright)
  add_custom_command(OUTPUT ${scaglioni_avvisi_uscite} ${scaglioni_copyright}
    COMMAND ${scaglioni_avvisi_comando} -DCOPYRIGHT=${scaglioni_copyright}
            -DCOPYRIGHT_PROGETTO=${PROJECT_BINARY_DIR}/copyright-progetto
            -DMODELLO=${PROJECT_SOURCE_DIR}/pacchetti/copyright-statico.in
            -DSCAGLIONI_ANNO=${SCAGLIONI_ANNO} -DSCAGLIONI_AUTORI=${SCAGLIONI_AUTORI}
            -P ${PROJECT_SOURCE_DIR}/cmake/contenuto.cmake
    DEPENDS scaglioni ${scaglioni_avvisi_fonti} ${PROJECT_BINARY_DIR}/copyright-progetto
            ${PROJECT_SOURCE_DIR}/pacchetti/copyright-statico.in
    VERBATIM)
  add_custom_target(avvisi ALL DEPENDS ${scaglioni_avvisi_uscite} ${scaglioni_copyright})
else()
  set(scaglioni_copyright ${PROJECT_BINARY_DIR}/copyright-progetto)
endif()

install(TARGETS scaglioni RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT programma)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT programma)
install(FILES ${PROJECT_BINARY_DIR}/scaglioni.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
  COMPONENT programma)
install(FILES ${scaglioni_testi} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT testi)
install(FILES ${scaglioni_copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright
  COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
# The notices go whole with the .deb too: the GNU C Library's LICENSES, which they carry, asks to
# go with every binary, and Debian's copyright file only names what it does not hold.
if(scaglioni_avvisi)
  install(FILES ${PROJECT_BINARY_DIR}/THIRD-PARTY-NOTICES.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}
    COMPONENT debian EXCLUDE_FROM_ALL)
endif()
# The one override is for the static link, and goes only with it.
if(scaglioni_statico)
  install(FILES pacchetti/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
    RENAME ${PROJECT_NAME} COMPONENT debian EXCLUDE_FROM_ALL)
endif()
