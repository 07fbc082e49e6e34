# Release packages made by cpack from the install rules: a zip for Windows, a .deb and a
# tarball for Linux. The program is static, so none of them depends on anything.
set(SCAGLIONI_MANUTENTORE "scaglioni maintainers <scaglioni@example.invalid>"
  CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME scaglioni)
set(CPACK_PACKAGE_VENDOR scaglioni)
set(CPACK_PACKAGE_CONTACT "${SCAGLIONI_MANUTENTORE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console calculator of a progressive tax by brackets")
set(CPACK_PACKAGE_DESCRIPTION "scaglioni asks for one amount on standard input and prints it
with the tax owed on it: 5 % up to 5000, 7 % on the slice from 5000 to 15000
and 8 % above 15000. Amounts are read as single-precision floats, exactly
rounded however many digits are typed; the labels it prints are Italian.")
set(CPACK_PACKAGE_CHECKSUM SHA256)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SCAGLIONI_MANUTENTORE}")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  find_program(SCAGLIONI_DPKG dpkg)
  mark_as_advanced(SCAGLIONI_DPKG)
  if(SCAGLIONI_DPKG AND NOT CMAKE_CROSSCOMPILING)
    execute_process(COMMAND ${SCAGLIONI_DPKG} --print-architecture
      OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
else()
  set(CPACK_GENERATOR TGZ)
endif()

include(CPack)
