# SPDX-License-Identifier: MIT
# Cross-building for AArch64 Linux with Debian's cross compiler, linking Debian's own arm64
# C library and GCC runtime (packages libc6-dev:arm64, libstdc++-12-dev:arm64 and
# libgcc-12-dev:arm64, of the same versions as the machine's own): the very glibc the x86-64
# program holds, whose source a release ships beside the program. The cross toolchain's copy
# of glibc is another version, whose complete source Debian's archive no longer serves. The
# programs run under qemu-aarch64 (Debian package qemu-user). long double is IEEE quadruple
# precision there, computed in software.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TRIPLETTA aarch64-linux-gnu)
set(MULTIARCH_DEBIAN arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
find_program(QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
endif()
