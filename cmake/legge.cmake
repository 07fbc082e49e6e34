# SPDX-License-Identifier: MIT
# The law's brackets, read from the table of src/scaglioni.h and the constants it is made of:
# the one reader of the law outside the compiler. For the texts that state it, the manual
# page's table and the package's description, one row a bracket, however many there are, it
# sets SCAGLIONI_TABELLA_MAN (the page's mdoc table), SCAGLIONI_TABELLA_DESCRIZIONE (the
# description's lines) and SCAGLIONI_N_SCAGLIONI, each figure as a person writes it (5000,
# 7). For the tests and tools, which read no header, it writes the law as data in the build
# folder, legge.txt: a bracket a line, from the lowest, its bound ("-" for the last, open
# above) and its rate.
file(READ ${PROJECT_SOURCE_DIR}/src/scaglioni.h scaglioni_testo)
# Without their semicolons, which would split the list.
string(REGEX MATCHALL "inline constexpr float [A-Z][A-Z0-9_]* = [^;]*" scaglioni_costanti
  "${scaglioni_testo}")
foreach(riga IN LISTS scaglioni_costanti)
  string(REGEX MATCH "^inline constexpr float ([A-Z0-9_]+) = (.*)$" _ "${riga}")
  set(nome ${CMAKE_MATCH_1})
  set(valore "${CMAKE_MATCH_2}")
  # A figure with decimals would read wrong as a whole number: the law's are whole.
  if(NOT valore MATCHES "^([0-9]+)(\\.0*)?f$")
    message(FATAL_ERROR "src/scaglioni.h: ${nome} is ${valore}, not a whole number written as 5000.0f")
  endif()
  set(scaglioni_valore_${nome} ${CMAKE_MATCH_1})
endforeach()
if(NOT scaglioni_testo MATCHES "inline constexpr Scaglione SCAGLIONI\\[\\] = {([^;]*)};")
  message(FATAL_ERROR "src/scaglioni.h: no table \"inline constexpr Scaglione SCAGLIONI[] = {...};\"")
endif()
string(REGEX MATCHALL "{[^{}]*}" scaglioni_righe "${CMAKE_MATCH_1}")
set(SCAGLIONI_TABELLA_MAN "")
set(SCAGLIONI_TABELLA_DESCRIZIONE "")
set(scaglioni_dati "")
set(sotto "")
set(largo "")
list(LENGTH scaglioni_righe SCAGLIONI_N_SCAGLIONI)
set(i 0)
foreach(riga IN LISTS scaglioni_righe)
  math(EXPR i "${i} + 1")
  if(NOT riga MATCHES "^{ *([^,]+), *([A-Z0-9_]+) *}$")
    message(FATAL_ERROR "src/scaglioni.h: the table's row ${riga} is not {BOUND, RATE}")
  endif()
  set(tetto "${CMAKE_MATCH_1}")
  set(aliquota "${scaglioni_valore_${CMAKE_MATCH_2}}")
  if(aliquota STREQUAL "")
    message(FATAL_ERROR "src/scaglioni.h: the table's row ${riga} names no rate constant")
  endif()
  if(i EQUAL SCAGLIONI_N_SCAGLIONI)
    # The last bracket is open above.
    string(APPEND SCAGLIONI_TABELLA_MAN ".It above ${sotto} Ta ${aliquota} %\n")
    string(APPEND SCAGLIONI_TABELLA_DESCRIZIONE "and ${aliquota} % above ${sotto}.")
    string(APPEND scaglioni_dati "- ${aliquota}\n")
    break()
  endif()
  set(tetto "${scaglioni_valore_${tetto}}")
  if(tetto STREQUAL "")
    message(FATAL_ERROR "src/scaglioni.h: the table's row ${riga} names no bound constant")
  endif()
  if(sotto STREQUAL "")
    set(voce "up to ${tetto}, ${tetto} included")
    string(APPEND SCAGLIONI_TABELLA_DESCRIZIONE "${aliquota} % up to ${tetto},\n")
  else()
    set(voce "from ${sotto} to ${tetto}, ${tetto} included")
    string(APPEND SCAGLIONI_TABELLA_DESCRIZIONE "${aliquota} % on the slice from ${sotto} to ${tetto},\n")
  endif()
  string(APPEND SCAGLIONI_TABELLA_MAN ".It ${voce} Ta ${aliquota} %\n")
  string(LENGTH "${voce}" n)
  string(LENGTH "${largo}" m)
  if(n GREATER m)
    set(largo "${voce}")
  endif()
  string(APPEND scaglioni_dati "${tetto} ${aliquota}\n")
  set(sotto ${tetto})
endforeach()
# Written only when it changes, so that what depends on it is not made again for nothing.
file(WRITE ${PROJECT_BINARY_DIR}/legge.txt.nuovo "${scaglioni_dati}")
configure_file(${PROJECT_BINARY_DIR}/legge.txt.nuovo ${PROJECT_BINARY_DIR}/legge.txt COPYONLY)
file(REMOVE ${PROJECT_BINARY_DIR}/legge.txt.nuovo)
set(SCAGLIONI_TABELLA_MAN ".Bl -column \"${largo}\" \"rate\" -offset indent
.It Em bracket Ta Em rate
${SCAGLIONI_TABELLA_MAN}.El")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/scaglioni.h)
