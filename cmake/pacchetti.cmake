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
set(CPACK_PACKAGE_DESCRIPTION "scaglioni asks for one amount on standard input and prints it
with the tax owed on it: 5 % up to 5000, 7 % on the slice from 5000 to 15000
and 8 % above 15000. Amounts are read as single-precision floats, exactly
rounded however many digits are typed; the labels it prints are Italian.")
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
    set(scaglioni_debian_arch_aarch64 arm64)
    set(scaglioni_debian_arch_i686 i386)
    set(scaglioni_debian_arch_x86_64 amd64)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${scaglioni_debian_arch_${scaglioni_processore}})
    if(NOT CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
      message(FATAL_ERROR "no Debian architecture is known for ${CMAKE_SYSTEM_PROCESSOR}")
    endif()
  elseif(SCAGLIONI_DPKG)
    execute_process(COMMAND ${SCAGLIONI_DPKG} --print-architecture
      OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
else()
  set(CPACK_GENERATOR TGZ)
endif()

# The source tarball holds the sources alone: no build folder, no release folder, no history.
string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" scaglioni_radice "${PROJECT_SOURCE_DIR}")
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION})
set(CPACK_SOURCE_IGNORE_FILES "^${scaglioni_radice}/(\\\\.git|build[^/]*|dist)/")

configure_file(cmake/cpack-progetto.cmake.in CPackProgetto.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProgetto.cmake)

include(CPack)
