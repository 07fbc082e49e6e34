# SPDX-License-Identifier: MIT
# scaglioni_opzioni: the warnings and options every target of ours uses, and how it links.
# Sets scaglioni_statico, whether the program is linked statically after all.
add_library(scaglioni_opzioni INTERFACE)

# Whether the program is linked statically: as SCAGLIONI_STATIC says, or, left empty, where a
# static C++ program links here. A static link asked for where none links stops here, so that
# a release never goes dynamic by accident.
set(scaglioni_perche "as SCAGLIONI_STATIC asks")
if(APPLE)
  if(SCAGLIONI_STATIC)
    message(FATAL_ERROR "SCAGLIONI_STATIC is ON, but Apple's platforms link no static programs: leave it empty or OFF")
  endif()
  set(scaglioni_statico OFF)
  set(scaglioni_perche "Apple's platforms link no static programs")
elseif(MSVC)
  # Its static runtime comes with every installation.
  set(scaglioni_statico ON)
  if(NOT SCAGLIONI_STATIC STREQUAL "")
    set(scaglioni_statico ${SCAGLIONI_STATIC})
  endif()
elseif(SCAGLIONI_STATIC STREQUAL "" OR SCAGLIONI_STATIC)
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_LINK_OPTIONS -static)
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("#include <string>
int main(int argc, char**) { return static_cast<int>(std::string(static_cast<unsigned>(argc), 'x').size()) - argc; }"
    SCAGLIONI_STATICO_POSSIBILE)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_QUIET)
  if(SCAGLIONI_STATIC AND NOT SCAGLIONI_STATICO_POSSIBILE)
    message(FATAL_ERROR " SCAGLIONI_STATIC is ON, but no static C++ program links here: install the static C and C++ libraries (Debian and Ubuntu: libc6-dev and libstdc++-12-dev; Fedora and RHEL: glibc-static and libstdc++-static), or leave SCAGLIONI_STATIC empty.")
  endif()
  set(scaglioni_statico ${SCAGLIONI_STATICO_POSSIBILE})
  if(SCAGLIONI_STATIC STREQUAL "")
    if(scaglioni_statico)
      set(scaglioni_perche "a static C++ program links here")
    else()
      set(scaglioni_perche "no static C++ program links here: the static C and C++ libraries are missing")
    endif()
  endif()
else()
  set(scaglioni_statico OFF)
endif()
# Sanitizer, coverage and fuzzer runtimes come as shared libraries only.
if(scaglioni_statico AND (SCAGLIONI_SANITIZE OR SCAGLIONI_COVERAGE OR SCAGLIONI_FUZZ))
  set(scaglioni_statico OFF)
  set(scaglioni_perche "the sanitizer, coverage and fuzzer runtimes are shared libraries")
endif()
if(scaglioni_statico)
  message(STATUS "scaglioni is linked statically: ${scaglioni_perche}")
else()
  message(STATUS "scaglioni is linked dynamically: ${scaglioni_perche}")
endif()

if(MSVC AND (SCAGLIONI_SANITIZE OR SCAGLIONI_COVERAGE OR SCAGLIONI_FUZZ))
  message(FATAL_ERROR "the sanitizer, coverage and fuzzer builds need GCC or Clang")
endif()
if(SCAGLIONI_COVERAGE AND NOT SCAGLIONI_TESTS)
  message(FATAL_ERROR "coverage is measured by the fast suite: configure with -DSCAGLIONI_TESTS=ON too")
endif()

# Every product and quotient of the tax is rounded as written, never fused with the sum that
# follows it: a fused multiply-add changes the last bit of many taxes, and some compilers fuse
# by default where the processor can. MSVC's precise mode contracts nothing unless
# /fp:contract is asked for; GCC and Clang are told -ffp-contract=off.
if(MSVC)
  target_compile_options(scaglioni_opzioni INTERFACE /W4 /permissive- $<$<BOOL:${SCAGLIONI_WERROR}>:/WX>
    /fp:precise)
  # getenv is used only to read one variable, never to change one.
  target_compile_definitions(scaglioni_opzioni INTERFACE _CRT_SECURE_NO_WARNINGS)
  if(scaglioni_statico)
    set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  endif()
else()
  target_compile_options(scaglioni_opzioni INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow $<$<BOOL:${SCAGLIONI_WERROR}>:-Werror>
    -ffp-contract=off)
  if(NOT APPLE)
    # A run is short: unused library code left out keeps the mapped program small.
    target_compile_options(scaglioni_opzioni INTERFACE -ffunction-sections -fdata-sections)
  endif()
  if(SCAGLIONI_SANITIZE)
    target_compile_options(scaglioni_opzioni INTERFACE
      -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(scaglioni_opzioni INTERFACE -fsanitize=address,undefined)
  endif()
  if(SCAGLIONI_COVERAGE)
    target_compile_options(scaglioni_opzioni INTERFACE --coverage)
    target_link_options(scaglioni_opzioni INTERFACE --coverage)
  endif()
  if(SCAGLIONI_FUZZ)
    # Every target is instrumented for the fuzzer and checked by the sanitizers; the fuzzer
    # alone links libFuzzer's main.
    target_compile_options(scaglioni_opzioni INTERFACE
      -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all)
    target_link_options(scaglioni_opzioni INTERFACE -fsanitize=address,undefined)
  endif()
  if(scaglioni_statico AND (MINGW OR CMAKE_CROSSCOMPILING))
    # Every executable, the tests' too, runs on a bare system of its kind: a Windows one
    # without the MinGW runtime DLLs, an emulated one without the target's libraries.
    target_link_options(scaglioni_opzioni INTERFACE -static)
  endif()
endif()
