# SPDX-License-Identifier: MIT
# scaglioni_opzioni: the warnings and options every target of ours uses, and how it links.
# Sets scaglioni_statico, whether the program is linked statically after all.
add_library(scaglioni_opzioni INTERFACE)

# Sanitizer, coverage and fuzzer runtimes come as shared libraries only.
set(scaglioni_statico ${SCAGLIONI_STATIC})
if(SCAGLIONI_SANITIZE OR SCAGLIONI_COVERAGE OR SCAGLIONI_FUZZ)
  set(scaglioni_statico OFF)
endif()

if(MSVC AND (SCAGLIONI_SANITIZE OR SCAGLIONI_COVERAGE OR SCAGLIONI_FUZZ))
  message(FATAL_ERROR "the sanitizer, coverage and fuzzer builds need GCC or Clang")
endif()
if(SCAGLIONI_COVERAGE AND NOT SCAGLIONI_TESTS)
  message(FATAL_ERROR "coverage is measured by the fast suite: configure with -DSCAGLIONI_TESTS=ON too")
endif()

if(MSVC)
  target_compile_options(scaglioni_opzioni INTERFACE /W4 /permissive- $<$<BOOL:${SCAGLIONI_WERROR}>:/WX>
    # Every product and quotient of the tax is rounded as written, never fused with the sum
    # that follows it (a fused multiply-add changes the last bit of many taxes): precise
    # mode contracts nothing unless /fp:contract is asked for.
    /fp:precise)
  # getenv is used only to read one variable, never to change one.
  target_compile_definitions(scaglioni_opzioni INTERFACE _CRT_SECURE_NO_WARNINGS)
  if(scaglioni_statico)
    set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  endif()
else()
  target_compile_options(scaglioni_opzioni INTERFACE
    -Wall -Wextra -Wpedantic -Wconversion -Wshadow $<$<BOOL:${SCAGLIONI_WERROR}>:-Werror>
    # Every product and quotient of the tax is rounded as written, never fused with the sum
    # that follows it: a fused multiply-add changes the last bit of many taxes, and some
    # compilers fuse by default where the processor can.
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
