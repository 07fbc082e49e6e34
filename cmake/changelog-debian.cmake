# SPDX-License-Identifier: MIT
# Writes CHANGELOG.md as the changelog of a native Debian package and compresses it as
# Debian asks (gzip -9n: no name, no time). Each "## VERSION (YYYY-MM-DD HH:MM)" heading (the
# time in UTC, which may be left out for midnight) opens an entry; its "- " items become
# "  * " items, their indented lines follow them.
#   cmake -DCHANGELOG=CHANGELOG.md -DUSCITA=changelog -DPACCHETTO=name
#         -DMANUTENTORE="Name <address>" -DGZIP=gzip -P changelog-debian.cmake
# gives USCITA.gz.

# "Tue, 15 Dec 2026 17:30:00 +0000" for a date written YYYY-MM-DD and a time HH:MM.
function(data_rfc2822 data ora risultato)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${data}")
  set(a ${CMAKE_MATCH_1})
  math(EXPR m "1${CMAKE_MATCH_2} - 100")
  math(EXPR g "1${CMAKE_MATCH_3} - 100")
  # Sakamoto's rule for the day of the week, 0 for Sunday.
  set(scarti 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR i "${m} - 1")
  list(GET scarti ${i} scarto)
  set(y ${a})
  if(m LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR giorno "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${scarto} + ${g}) % 7")
  set(giorni Sun Mon Tue Wed Thu Fri Sat)
  set(mesi Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET giorni ${giorno} nome_giorno)
  list(GET mesi ${i} nome_mese)
  set(${risultato} "${nome_giorno}, ${CMAKE_MATCH_3} ${nome_mese} ${a} ${ora}:00 +0000" PARENT_SCOPE)
endfunction()

file(STRINGS "${CHANGELOG}" righe ENCODING UTF-8)
set(testo "")
set(chiusura "")
set(voci 0)
foreach(riga IN LISTS righe)
  if(riga MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9-]+)( ([0-9][0-9]:[0-9][0-9]))?\\)$")
    set(versione ${CMAKE_MATCH_1})
    set(ora 00:00)
    if(CMAKE_MATCH_4)
      set(ora ${CMAKE_MATCH_4})
    endif()
    data_rfc2822(${CMAKE_MATCH_2} ${ora} data)
    string(APPEND testo "${chiusura}${PACCHETTO} (${versione}) unstable; urgency=medium\n\n")
    set(chiusura "\n -- ${MANUTENTORE}  ${data}\n\n")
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
