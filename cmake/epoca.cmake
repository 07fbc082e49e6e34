# SPDX-License-Identifier: MIT
# The time every member of a package is dated by, in seconds since 1970 (UTC): one rule, read
# by cpack for the packages it makes and by the checks of those packages, so that both agree
# on any machine, with or without git.
#   SOURCE_DATE_EPOCH, when the caller sets it;
#   else the last commit's time, in a clone where git runs;
#   else the commit time git archive wrote into cmake/data-sorgente, in a tree unpacked from
#   the source tarball;
#   else the newest entry of CHANGELOG.md, "## VERSION (YYYY-MM-DD HH:MM)" in UTC (the time
#   may be left out for midnight): a clone on a machine without git, a copy of the files.
# Included, it sets scaglioni_epoca; run as a script (cmake -P epoca.cmake), it prints it.

get_filename_component(scaglioni_radice "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)

# Days from 1970-01-01 to the given day of the proleptic Gregorian calendar: years counted
# from March, so that the leap day ends each one.
function(scaglioni_giorni anno mese giorno risultato)
  if(mese LESS_EQUAL 2)
    math(EXPR anno "${anno} - 1")
    math(EXPR mese "${mese} + 9")
  else()
    math(EXPR mese "${mese} - 3")
  endif()
  math(EXPR era "${anno} / 400")
  math(EXPR anno_era "${anno} - ${era} * 400")
  math(EXPR giorni_era
    "${anno_era} * 365 + ${anno_era} / 4 - ${anno_era} / 100 + (153 * ${mese} + 2) / 5 + ${giorno} - 1")
  math(EXPR giorni "${era} * 146097 + ${giorni_era} - 719468")
  set(${risultato} ${giorni} PARENT_SCOPE)
endfunction()

set(scaglioni_epoca "$ENV{SOURCE_DATE_EPOCH}")
if(NOT scaglioni_epoca STREQUAL "" AND NOT scaglioni_epoca MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${scaglioni_epoca}\", not a number of seconds")
endif()
# Only the project's own history: a tree without .git may sit inside someone else's clone.
if(scaglioni_epoca STREQUAL "" AND EXISTS "${scaglioni_radice}/.git")
  execute_process(COMMAND git -C "${scaglioni_radice}" log -1 --format=%ct
    OUTPUT_VARIABLE scaglioni_epoca OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(NOT scaglioni_epoca MATCHES "^[0-9]+$")
    set(scaglioni_epoca "")
  endif()
endif()
if(scaglioni_epoca STREQUAL "")
  # In a clone the file holds git archive's placeholder, not a number.
  file(STRINGS "${scaglioni_radice}/cmake/data-sorgente" scaglioni_epoca LIMIT_COUNT 1
    REGEX "^[0-9]+$")
endif()
if(scaglioni_epoca STREQUAL "")
  file(STRINGS "${scaglioni_radice}/CHANGELOG.md" scaglioni_voce LIMIT_COUNT 1
    REGEX "^## [0-9]+\\.[0-9]+\\.[0-9]+ \\([0-9-]+( [0-9:]+)?\\)$")
  if(NOT scaglioni_voce MATCHES
      "\\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])( ([0-9][0-9]):([0-9][0-9]))?\\)$")
    message(FATAL_ERROR "no time to date the packages by: no SOURCE_DATE_EPOCH, no git history, no commit time in cmake/data-sorgente, and CHANGELOG.md has no \"## VERSION (YYYY-MM-DD HH:MM)\" heading")
  endif()
  # A leading 1 keeps math() from reading 08 and 09 as anything but decimal.
  math(EXPR scaglioni_mese "1${CMAKE_MATCH_2} - 100")
  math(EXPR scaglioni_giorno "1${CMAKE_MATCH_3} - 100")
  set(scaglioni_ore 0)
  set(scaglioni_minuti 0)
  if(CMAKE_MATCH_4)
    math(EXPR scaglioni_ore "1${CMAKE_MATCH_5} - 100")
    math(EXPR scaglioni_minuti "1${CMAKE_MATCH_6} - 100")
  endif()
  scaglioni_giorni(${CMAKE_MATCH_1} ${scaglioni_mese} ${scaglioni_giorno} scaglioni_giorni_1970)
  math(EXPR scaglioni_epoca
    "${scaglioni_giorni_1970} * 86400 + ${scaglioni_ore} * 3600 + ${scaglioni_minuti} * 60")
endif()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${scaglioni_epoca}")
endif()
