# SPDX-License-Identifier: MIT
# The sources' time, in seconds since 1970 (UTC): what every member of a package, the manual
# page, Debian's changelog, the bills of materials and the build record are dated by, so that
# the same sources give the same bytes on any machine, with or without git. It is
# SOURCE_DATE_EPOCH when the caller sets it, else the time of the newest entry of CHANGELOG.md,
# "## VERSION (YYYY-MM-DD HH:MM)" in UTC, as Debian dates a package by its changelog.
# Included, it sets scaglioni_epoca and gives the functions below; run as a script
# (cmake -P epoca.cmake), it prints scaglioni_epoca.

get_filename_component(scaglioni_radice "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)

# The time of a changelog heading's "YYYY-MM-DD HH:MM", or "YYYY-MM-DD" for midnight, in
# seconds since 1970: days counted by the proleptic Gregorian calendar, years from March, so
# that the leap day ends each one.
function(scaglioni_epoca_di data risultato)
  if(NOT data MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])( ([0-9][0-9]):([0-9][0-9]))?$")
    message(FATAL_ERROR "\"${data}\" is not a day and time written YYYY-MM-DD HH:MM")
  endif()
  # A leading 1 keeps math() from reading 08 and 09 as anything but decimal.
  set(anno ${CMAKE_MATCH_1})
  math(EXPR mese "1${CMAKE_MATCH_2} - 100")
  math(EXPR giorno "1${CMAKE_MATCH_3} - 100")
  set(secondi 0)
  if(CMAKE_MATCH_4)
    math(EXPR secondi "(1${CMAKE_MATCH_5} - 100) * 3600 + (1${CMAKE_MATCH_6} - 100) * 60")
  endif()
  if(mese LESS_EQUAL 2)
    math(EXPR anno "${anno} - 1")
    math(EXPR mese "${mese} + 9")
  else()
    math(EXPR mese "${mese} - 3")
  endif()
  math(EXPR era "${anno} / 400")
  math(EXPR anno_era "${anno} - ${era} * 400")
  math(EXPR giorni
    "${era} * 146097 + ${anno_era} * 365 + ${anno_era} / 4 - ${anno_era} / 100 + (153 * ${mese} + 2) / 5 + ${giorno} - 1 - 719468")
  math(EXPR epoca "${giorni} * 86400 + ${secondi}")
  set(${risultato} ${epoca} PARENT_SCOPE)
endfunction()

# The time epoca written in formato, string(TIMESTAMP)'s, in UTC and English names. The
# environment is left as it was found: a variable set but empty is not an unset one to every
# compiler (Clang refuses to compile under an empty SOURCE_DATE_EPOCH).
function(scaglioni_data epoca formato risultato)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(prima "$ENV{SOURCE_DATE_EPOCH}")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoca})
  string(TIMESTAMP testo "${formato}" UTC)
  if(DEFINED prima)
    set(ENV{SOURCE_DATE_EPOCH} "${prima}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  set(${risultato} "${testo}" PARENT_SCOPE)
endfunction()

set(scaglioni_epoca "$ENV{SOURCE_DATE_EPOCH}")
if(NOT scaglioni_epoca STREQUAL "" AND NOT scaglioni_epoca MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${scaglioni_epoca}\", not a number of seconds")
endif()
if(scaglioni_epoca STREQUAL "")
  file(STRINGS "${scaglioni_radice}/CHANGELOG.md" scaglioni_voce LIMIT_COUNT 1
    REGEX "^## [0-9]+\\.[0-9]+\\.[0-9]+ \\(")
  if(NOT scaglioni_voce MATCHES "^## [0-9.]+ \\(([0-9: -]+)\\)$")
    message(FATAL_ERROR "no time to date the packages by: no SOURCE_DATE_EPOCH, and CHANGELOG.md has no \"## VERSION (YYYY-MM-DD HH:MM)\" heading")
  endif()
  scaglioni_epoca_di("${CMAKE_MATCH_1}" scaglioni_epoca)
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${scaglioni_epoca}")
endif()
