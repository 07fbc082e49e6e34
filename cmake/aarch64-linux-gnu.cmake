# SPDX-License-Identifier: MIT
# Cross-building for AArch64 Linux with Debian's cross compiler; the programs run under
# qemu-aarch64 (Debian package qemu-user). long double is IEEE quadruple precision there,
# computed in software.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(TRIPLETTA aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
find_program(QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
if(QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
endif()
