# SPDX-License-Identifier: MIT
# Fails when the link map MAPPA names a static library, other than the build's own, that no
# section of the notices file AVVISI covers: a section covers the libraries its "Archives:"
# line lists, where * stands for any run of characters.
#   cmake -DMAPPA=scaglioni.map -DAVVISI=THIRD-PARTY-NOTICES.txt -P avvisi.cmake
file(STRINGS "${AVVISI}" righe REGEX "^Archives: ")
set(coperti)
foreach(riga IN LISTS righe)
  string(REGEX REPLACE "^Archives: +" "" riga "${riga}")
  separate_arguments(nomi UNIX_COMMAND "${riga}")
  list(APPEND coperti ${nomi})
endforeach()
if(NOT coperti)
  message(FATAL_ERROR "${AVVISI} has no \"Archives:\" line")
endif()

# GNU ld lists each archive member it took at the start of a line, as archive(member).
file(STRINGS "${MAPPA}" membri REGEX "^[^ \t]+\\.a\\(")
if(NOT membri)
  message(FATAL_ERROR "${MAPPA} names no archive member: not a static program's link map")
endif()
set(mancanti)
foreach(membro IN LISTS membri)
  string(REGEX REPLACE "\\(.*" "" archivio "${membro}")
  # The build's own archives, its libraries and the objects.a CMake packs for MinGW, are
  # named by paths relative to the build folder; any other archive is someone else's.
  get_filename_component(nome "${archivio}" NAME)
  if(NOT IS_ABSOLUTE "${archivio}" AND nome MATCHES "^(libscaglioni_.*|objects)\\.a$")
    continue()
  endif()
  set(archivio "${nome}")
  set(coperto FALSE)
  foreach(modello IN LISTS coperti)
    string(REGEX REPLACE "([][+.^$?|()\\\\])" "\\\\\\1" espressione "${modello}")
    string(REPLACE "*" ".*" espressione "${espressione}")
    if(archivio MATCHES "^${espressione}$")
      set(coperto TRUE)
      break()
    endif()
  endforeach()
  if(NOT coperto)
    list(APPEND mancanti ${archivio})
  endif()
endforeach()
if(mancanti)
  list(REMOVE_DUPLICATES mancanti)
  message(FATAL_ERROR "${MAPPA}: the program holds ${mancanti}, which no section of ${AVVISI} covers")
endif()
