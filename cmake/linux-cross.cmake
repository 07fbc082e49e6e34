# SPDX-License-Identifier: MIT
# What the Linux cross toolchains share; each sets TRIPLETTA (the GNU triplet of Debian's cross
# compiler) and CMAKE_SYSTEM_PROCESSOR before including this file, and MULTIARCH_DEBIAN (the
# Debian architecture) when the target's libraries are Debian's own packages for it,
# installed beside the machine's, rather than the cross toolchain's copies under
# /usr/TRIPLETTA.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TRIPLETTA}-gcc)
set(CMAKE_CXX_COMPILER ${TRIPLETTA}-g++)
if(NOT MULTIARCH_DEBIAN)
  # Libraries and packages come from the target's root only: the machine's own GoogleTest is
  # built for x86-64.
  set(CMAKE_FIND_ROOT_PATH /usr/${TRIPLETTA})
else()
  # The cross compiler proper, with the target's C library, GCC runtime and C++ library as
  # Debian builds them for the target itself (multiarch: /usr/lib/TRIPLETTA,
  # /usr/include/TRIPLETTA), whose sources Debian's archive serves. The cross toolchain's own
  # headers and libraries come first in the compiler's search, so it is told where to look
  # instead: -nostdinc and the headers in a native compiler's order; -B for the start files
  # and the libraries, which the driver also hands to the linker ahead of its own.
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpversion
    OUTPUT_VARIABLE scaglioni_gcc OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} is missing: apt-get install g++-${TRIPLETTA}")
  endif()
  string(REGEX MATCH "^[0-9]+" scaglioni_gcc "${scaglioni_gcc}")
  set(scaglioni_gcc_lib /usr/lib/gcc/${TRIPLETTA}/${scaglioni_gcc})
  foreach(richiesto /usr/lib/${TRIPLETTA}/libc.a ${scaglioni_gcc_lib}/libgcc.a
                    ${scaglioni_gcc_lib}/libstdc++.a)
    if(NOT EXISTS ${richiesto})
      message(FATAL_ERROR " ${richiesto} is missing: the ${MULTIARCH_DEBIAN} libraries are Debian's own packages, installed beside the machine's at the machine's versions: dpkg --add-architecture ${MULTIARCH_DEBIAN}, apt-get update, then apt-get install libc6-dev:${MULTIARCH_DEBIAN} libstdc++-${scaglioni_gcc}-dev:${MULTIARCH_DEBIAN} libgcc-${scaglioni_gcc}-dev:${MULTIARCH_DEBIAN}, each =VERSION of the machine's own (CONTRIBUTING.md, Platforms, gives the commands).")
    endif()
  endforeach()
  set(scaglioni_c "-nostdinc -isystem /usr/include/${TRIPLETTA} -isystem /usr/include")
  set(scaglioni_cxx "-nostdinc -isystem /usr/include/c++/${scaglioni_gcc}")
  string(APPEND scaglioni_cxx " -isystem /usr/include/${TRIPLETTA}/c++/${scaglioni_gcc}")
  string(APPEND scaglioni_cxx " -isystem /usr/include/c++/${scaglioni_gcc}/backward")
  string(APPEND scaglioni_cxx " -isystem /usr/include/${TRIPLETTA} -isystem /usr/include")
  # -B on GCC's folder puts its include folder, the compiler's own headers, first.
  set(scaglioni_b "-B/usr/lib/${TRIPLETTA}/ -B${scaglioni_gcc_lib}/")
  set(CMAKE_C_FLAGS_INIT "${scaglioni_b} ${scaglioni_c}")
  set(CMAKE_CXX_FLAGS_INIT "${scaglioni_b} ${scaglioni_cxx}")
  set(CMAKE_LIBRARY_ARCHITECTURE ${TRIPLETTA})
  set(CMAKE_FIND_ROOT_PATH /)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
