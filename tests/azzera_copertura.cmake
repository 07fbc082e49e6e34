# SPDX-License-Identifier: MIT
# Clears the coverage counters below CARTELLA, so that what gcovr reads next is what this run
# of the tests took.
file(GLOB_RECURSE contatori "${CARTELLA}/*.gcda")
if(contatori)
  file(REMOVE ${contatori})
endif()
