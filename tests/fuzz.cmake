# SPDX-License-Identifier: MIT
# Runs the reader's fuzzer for a bounded time from the reader's table as seed corpus; any
# crash or difference fails, and the case is left in DIR/trovati.
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR}/corpus ${DIR}/trovati)
execute_process(COMMAND ${SEMI} ${DIR}/corpus RESULT_VARIABLE risultato)
if(NOT risultato EQUAL 0)
  message(FATAL_ERROR "could not write the seed corpus")
endif()
execute_process(
  COMMAND ${FUZZ} -max_total_time=${SECONDI} -max_len=4096 -print_final_stats=1
          -artifact_prefix=${DIR}/trovati/ ${DIR}/corpus
  RESULT_VARIABLE risultato)
if(NOT risultato EQUAL 0)
  message(FATAL_ERROR "the fuzzer found a case: see ${DIR}/trovati")
endif()
