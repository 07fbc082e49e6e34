# SPDX-License-Identifier: MIT
# Writes CHANGELOG.md as the changelog of a native Debian package and compresses it as
# Debian asks (gzip -9n: no name, no time). Each "## VERSION (YYYY-MM-DD HH:MM)" heading (the
# time in UTC, which may be left out for midnight) opens an entry; its "- " items become
# "  * " items, their indented lines follow them. The newest entry is signed by the maintainer
# who makes the package, for DISTRIBUZIONE; the entries before it by the project, AUTORI,
# whose releases they were, at the address of no one in particular.
#   cmake -DCHANGELOG=CHANGELOG.md -DUSCITA=changelog -DPACCHETTO=name
#         -DMANUTENTORE="Name <address>" -DDISTRIBUZIONE=bookworm -DAUTORI="the developers"
#         -DGZIP=gzip -P changelog-debian.cmake
# gives USCITA.gz.

include(${CMAKE_CURRENT_LIST_DIR}/epoca.cmake)

file(STRINGS "${CHANGELOG}" righe ENCODING UTF-8)
set(testo "")
set(chiusura "")
set(voci 0)
foreach(riga IN LISTS righe)
  if(riga MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9: -]+)\\)$")
    set(versione ${CMAKE_MATCH_1})
    scaglioni_epoca_di("${CMAKE_MATCH_2}" epoca)
    scaglioni_data(${epoca} "%a, %d %b %Y %H:%M:%S +0000" data)
    if(voci EQUAL 0)
      set(firma "${MANUTENTORE}")
      set(distribuzione "${DISTRIBUZIONE}")
    else()
      set(firma "${AUTORI} <${PACCHETTO}@example.invalid>")
    endif()
    string(APPEND testo "${chiusura}${PACCHETTO} (${versione}) ${distribuzione}; urgency=medium\n\n")
    set(chiusura "\n -- ${firma}  ${data}\n\n")
    math(EXPR voci "${voci} + 1")
  elseif(voci EQUAL 0 OR riga STREQUAL "")
    # The title and the words before the first version are for readers of the Markdown.
  elseif(riga MATCHES "^- (.*)$")
    string(APPEND testo "  * ${CMAKE_MATCH_1}\n")
  elseif(riga MATCHES "^  ([^ ].*)$")
    string(APPEND testo "    ${CMAKE_MATCH_1}\n")
  else()
    message(FATAL_ERROR "${CHANGELOG}: not an item of a version's list: ${riga}")
  endif()
endforeach()
if(voci EQUAL 0)
  message(FATAL_ERROR "${CHANGELOG} has no \"## VERSION (YYYY-MM-DD HH:MM)\" heading")
endif()
string(REGEX REPLACE "\n\n$" "\n" chiusura "${chiusura}")
file(WRITE "${USCITA}" "${testo}${chiusura}")
execute_process(COMMAND "${GZIP}" -9nf "${USCITA}" RESULT_VARIABLE risultato)
if(NOT risultato EQUAL 0)
  message(FATAL_ERROR "${GZIP} could not compress ${USCITA}")
endif()
