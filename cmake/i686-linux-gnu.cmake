# SPDX-License-Identifier: MIT
# Cross-building for 32-bit x86 Linux with Debian's cross compiler. Floating-point arithmetic
# stays on the x87 unit, the compiler's default for this target: values carried in its
# extended-precision registers are exactly what this build is here to prove the tax against,
# so no -msse2 or -mfpmath=sse. An x86-64 kernel runs the static programs directly.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(TRIPLETTA i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
# Some kernels, those of certain virtual machines among them, are built or booted without
# 32-bit support: where the target's own loader cannot be started, the programs run under
# qemu-i386 (Debian package qemu-user), which carries out the x87 instructions in software
# with the same 64-bit significand.
execute_process(COMMAND ${CMAKE_FIND_ROOT_PATH}/lib/ld-linux.so.2 --version
  RESULT_VARIABLE scaglioni_32_bit OUTPUT_QUIET ERROR_QUIET)
if(NOT scaglioni_32_bit EQUAL 0)
  find_program(QEMU_I386 NAMES qemu-i386 qemu-i386-static)
  if(QEMU_I386)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_I386})
  endif()
endif()
