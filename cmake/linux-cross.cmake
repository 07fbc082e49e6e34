# SPDX-License-Identifier: MIT
# What the Linux cross toolchains share; each sets TRIPLETTA (the GNU triplet of Debian's cross
# compiler) and CMAKE_SYSTEM_PROCESSOR before including this file.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${TRIPLETTA}-gcc)
set(CMAKE_CXX_COMPILER ${TRIPLETTA}-g++)
# Libraries and packages come from the target's root only: the machine's own GoogleTest is
# built for x86-64.
set(CMAKE_FIND_ROOT_PATH /usr/${TRIPLETTA})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
