# SPDX-License-Identifier: MIT
# Release packages made by cpack from the install rules: a zip for Windows, a .deb and a
# tarball for Linux. The program is static by default, so none of them depends on anything;
# a .deb of a program linked otherwise depends on the libraries' packages. What can
# only be settled when a package is made (its time, its contents, the libraries linked in)
# is in cpack-progetto.cmake.in.
set(CPACK_PACKAGE_NAME scaglioni)
set(CPACK_PACKAGE_VENDOR "${SCAGLIONI_AUTORI}")
set(CPACK_PACKAGE_CONTACT "${SCAGLIONI_MANUTENTORE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console calculator of a progressive tax by brackets")
# The law's brackets come from its table (cmake/legge.cmake), a bracket a line.
set(CPACK_PACKAGE_DESCRIPTION "scaglioni asks for one amount on standard input and prints it
with the tax owed on it by brackets:
${SCAGLIONI_TABELLA_DESCRIZIONE}
Amounts are read as single-precision floats, exactly rounded however many
digits are typed; the labels it prints are Italian.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)

# Package names say the system and the processor they are for.
string(TOLOWER "${CMAKE_SYSTEM_NAME}" scaglioni_sistema)
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" scaglioni_processore)
if(scaglioni_processore MATCHES "^(amd64|x64)$")
  set(scaglioni_processore x86_64)
endif()
set(CPACK_PACKAGE_FILE_NAME
  ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-${scaglioni_sistema}-${scaglioni_processore})

if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SCAGLIONI_MANUTENTORE}")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  # Debian's name for the processor: the machine's own, or the cross build's target.
  find_program(SCAGLIONI_DPKG dpkg)
  mark_as_advanced(SCAGLIONI_DPKG)
  if(CMAKE_CROSSCOMPILING)
    # Each of Debian's architectures by the names toolchains give its processor. Where the
    # processor alone cannot tell, the target triplet does: ARM with hardware floating point
    # (arm-linux-gnueabihf) is armhf, without it (arm-linux-gnueabi) armel; a 64-bit MIPS or
    # POWER is Debian's only when little-endian.
    set(scaglioni_tripletta "${CMAKE_CXX_COMPILER_TARGET}")
    if(NOT scaglioni_tripletta)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
        OUTPUT_VARIABLE scaglioni_tripletta OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "")
    if(scaglioni_processore STREQUAL "x86_64")
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
    elseif(scaglioni_processore MATCHES "^(aarch64|arm64)$")
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
    elseif(scaglioni_processore MATCHES "^(i[3-6]86|x86)$")
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
    elseif(scaglioni_processore MATCHES "^(armhf|armel)$")
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${scaglioni_processore})
    elseif(scaglioni_processore MATCHES "^arm")
      if(scaglioni_tripletta MATCHES "^arm[^-]*-.*-gnueabihf$")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
      elseif(scaglioni_tripletta MATCHES "^arm[^-]*-.*-gnueabi$")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armel)
      endif()
    elseif(scaglioni_processore MATCHES "^(mips64el|mips64)$")
      if(scaglioni_processore STREQUAL "mips64el" OR scaglioni_tripletta MATCHES "^mips64el-")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE mips64el)
      endif()
    elseif(scaglioni_processore MATCHES "^(ppc64le|ppc64el|powerpc64le)$")
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ppc64el)
    elseif(scaglioni_processore MATCHES "^(ppc64|powerpc64)$")
      if(scaglioni_tripletta MATCHES "^powerpc64le-")
        set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ppc64el)
      endif()
    elseif(scaglioni_processore MATCHES "^(s390x|riscv64)$")
      set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${scaglioni_processore})
    endif()
    if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
      # The program builds and computes the same taxes there all the same: the tarball goes.
      message(STATUS "no Debian architecture is known for ${CMAKE_SYSTEM_PROCESSOR} (target ${scaglioni_tripletta}): no .deb, the tarball alone")
      set(CPACK_GENERATOR TGZ)
    endif()
  elseif(SCAGLIONI_DPKG)
    execute_process(COMMAND ${SCAGLIONI_DPKG} --print-architecture
      OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
else()
  set(CPACK_GENERATOR TGZ)
endif()

# A Linux program says what it is without being run: the ELF package note (.note.package,
# shown by readelf --notes), which scanners read, names the package, its version and
# architecture, and the distribution it is built on, whose libraries a static one holds.
# GNU ld writes it (binutils 2.39 or newer); elsewhere the program goes without.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
  set(SCAGLIONI_NOTA_PACCHETTO "{\"type\":\"deb\",\"name\":\"${PROJECT_NAME}\",\"version\":\"${PROJECT_VERSION}\",\"architecture\":\"${CPACK_DEBIAN_PACKAGE_ARCHITECTURE}\",\"os\":\"${scaglioni_os_id}\",\"osVersion\":\"${scaglioni_os_versione}\"}")
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -Xlinker --package-metadata=${SCAGLIONI_NOTA_PACCHETTO})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("int main() { return 0; }" SCAGLIONI_NOTA_POSSIBILE)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_QUIET)
  if(scaglioni_os_id AND scaglioni_os_versione AND SCAGLIONI_NOTA_POSSIBILE)
    target_link_options(scaglioni PRIVATE -Xlinker "--package-metadata=${SCAGLIONI_NOTA_PACCHETTO}")
    set(scaglioni_nota ON)
  else()
    message(STATUS "the linker writes no ELF package note here: the program goes without")
  endif()
endif()

# The source tarball holds the sources alone: no build folder, no release folder, no history.
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" scaglioni_radice "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "^${scaglioni_radice}/(\\\\.git|build[^/]*|dist)/")

configure_file(cmake/cpack-progetto.cmake.in CPackProgetto.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProgetto.cmake)

include(CPack)
