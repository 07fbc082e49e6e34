# SPDX-License-Identifier: MIT
# The Debian source packages of what a static program holds besides its own code, read from
# its link map: every archive it took members from and every object it loaded, outside the
# build folder, belongs to an installed package, whose source package and version dpkg-query
# tells.
#   include(fonti.cmake), then scaglioni_fonti(MAPPA VAR): VAR is the Built-Using field,
#     "source (= version)" items sorted and joined by ", ".
#   cmake -DMAPPA=scaglioni.map -P fonti.cmake prints the GNU C Library the program holds:
#     "glibc VERSION PACKAGE", PACKAGE the one its libc.a came from.
#   cmake -DMAPPA=scaglioni.map -DPACCHETTI=ON -P fonti.cmake prints the binary packages that
#     installed what it holds, one a line.

# The package that installed a file, as dpkg-query -S names it (libc6-dev:arm64). Where none
# did (a library built by hand, a system without dpkg), a third argument, NESSUNO, asks for ""
# rather than a failure.
function(scaglioni_pacchetto_di percorso variabile)
  foreach(modo ABSOLUTE REALPATH)
    get_filename_component(p "${percorso}" ${modo})
    execute_process(COMMAND dpkg-query -S "${p}"
      OUTPUT_VARIABLE proprietario RESULT_VARIABLE esito ERROR_QUIET)
    if(esito EQUAL 0 AND proprietario MATCHES "^([^:, ]+(:[a-z0-9-]+)?): ")
      set(${variabile} "${CMAKE_MATCH_1}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  if(ARGV2 STREQUAL "NESSUNO")
    set(${variabile} "" PARENT_SCOPE)
    return()
  endif()
  message(FATAL_ERROR "no Debian package holds ${percorso}, which the program links")
endfunction()

# One field of an installed package, as a dpkg-query -W format gives it.
function(scaglioni_campo pacchetto formato variabile)
  execute_process(COMMAND dpkg-query -W "-f=${formato}" "${pacchetto}"
    OUTPUT_VARIABLE valore RESULT_VARIABLE esito ERROR_QUIET)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "dpkg-query cannot tell ${formato} of ${pacchetto}")
  endif()
  set(${variabile} "${valore}" PARENT_SCOPE)
endfunction()

# The files outside the build folder that the map says went into the program: archives that
# gave members (GNU ld lists each member it took as archive(member) at the start of a line)
# and objects loaded whole (LOAD lines).
function(scaglioni_file_della_mappa mappa variabile)
  file(STRINGS "${mappa}" righe REGEX "^(/[^ (]+\\.a\\(|LOAD /[^ ]+\\.o$)")
  set(file)
  foreach(riga IN LISTS righe)
    string(REGEX REPLACE "^LOAD |\\(.*" "" percorso "${riga}")
    list(APPEND file "${percorso}")
  endforeach()
  list(REMOVE_DUPLICATES file)
  if(NOT file)
    message(FATAL_ERROR "${mappa} names no library file: not a static program's link map")
  endif()
  set(${variabile} "${file}" PARENT_SCOPE)
endfunction()

function(scaglioni_fonti mappa variabile)
  scaglioni_file_della_mappa("${mappa}" file)
  set(pacchetti)
  foreach(percorso IN LISTS file)
    scaglioni_pacchetto_di("${percorso}" pacchetto)
    list(APPEND pacchetti "${pacchetto}")
  endforeach()
  list(REMOVE_DUPLICATES pacchetti)
  set(fonti)
  foreach(pacchetto IN LISTS pacchetti)
    scaglioni_campo("${pacchetto}" "\${source:Package} (= \${source:Version})" fonte)
    list(APPEND fonti "${fonte}")
  endforeach()
  list(REMOVE_DUPLICATES fonti)
  list(SORT fonti)
  string(REPLACE ";" ", " fonti "${fonti}")
  set(${variabile} "${fonti}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND PACCHETTI)
  # The packages that installed what the program holds, one a line.
  scaglioni_file_della_mappa("${MAPPA}" file)
  set(pacchetti)
  foreach(percorso IN LISTS file)
    scaglioni_pacchetto_di("${percorso}" pacchetto)
    list(APPEND pacchetti "${pacchetto}")
  endforeach()
  list(REMOVE_DUPLICATES pacchetti)
  foreach(pacchetto IN LISTS pacchetti)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${pacchetto}")
  endforeach()
elseif(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  scaglioni_file_della_mappa("${MAPPA}" file)
  list(FILTER file INCLUDE REGEX "/libc\\.a$")
  if(NOT file)
    message(FATAL_ERROR "${MAPPA}: the program holds no libc.a")
  endif()
  list(GET file 0 libc)
  scaglioni_pacchetto_di("${libc}" pacchetto)
  scaglioni_campo("${pacchetto}" "\${source:Package} \${source:Version}" fonte)
  if(fonte MATCHES "^glibc ([^ ]+)$")
    set(versione "${CMAKE_MATCH_1}")
  else()
    # A package that repackages the library, as Debian's cross toolchains do, names the glibc
    # it was built from in its own Built-Using field.
    scaglioni_campo("${pacchetto}" "\${Built-Using}" costruito)
    if(NOT costruito MATCHES "(^|, )glibc \\(= ([^)]+)\\)")
      message(FATAL_ERROR "${libc} comes from ${pacchetto} (source ${fonte}), which names no glibc it was built from")
    endif()
    set(versione "${CMAKE_MATCH_2}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "glibc ${versione} ${pacchetto}")
endif()
