# SPDX-License-Identifier: MIT
# Fails when the link map MAPPA names a static library, other than the build's own, that no
# section of the notices file AVVISI covers, or a member of one, listed below, whose code
# asks for a notice of its own that AVVISI lacks. A section covers the libraries its
# "Archives:" line lists, where * stands for any run of characters; it is named by its title,
# the line right below the rule of = that opens it.
#   cmake -DMAPPA=scaglioni.map -DAVVISI=THIRD-PARTY-NOTICES.txt -P avvisi.cmake

# Members of the toolchain's libraries built from someone else's code, whose licence asks
# for its notice in every copy: archive(member), then the title of the section that gives
# it. A section cannot vouch for itself: the table stays whatever the notices say.
set(membri_con_avviso
  "libstdc++.a(floating_from_chars.o)=fast_float"
  "libstdc++.a(floating_to_chars.o)=Ryu")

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

# The title of each section: the line that follows a rule and is not blank.
file(STRINGS "${AVVISI}" righe)
set(titoli)
set(dopo_regola FALSE)
foreach(riga IN LISTS righe)
  if(riga MATCHES "^=+$")
    set(dopo_regola TRUE)
    continue()
  endif()
  if(dopo_regola AND NOT riga STREQUAL "")
    list(APPEND titoli "${riga}")
  endif()
  set(dopo_regola FALSE)
endforeach()

# GNU ld lists each archive member it took at the start of a line, as archive(member).
file(STRINGS "${MAPPA}" membri REGEX "^[^ \t]+\\.a\\(")
if(NOT membri)
  message(FATAL_ERROR "${MAPPA} names no archive member: not a static program's link map")
endif()
set(mancanti)
set(senza_avviso)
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
  string(REGEX REPLACE "^[^(]*\\(([^)]*)\\).*" "\\1" parte "${membro}")
  foreach(voce IN LISTS membri_con_avviso)
    string(REGEX MATCH "^([^=]*)=(.*)$" voce "${voce}")
    set(chi "${CMAKE_MATCH_1}")
    set(sezione "${CMAKE_MATCH_2}")
    list(FIND titoli "${sezione}" trovata)
    if(chi STREQUAL "${archivio}(${parte})" AND trovata EQUAL -1)
      list(APPEND senza_avviso "${chi}, whose notice is the section \"${sezione}\"")
    endif()
  endforeach()
endforeach()
set(errori)
if(mancanti)
  list(REMOVE_DUPLICATES mancanti)
  string(REPLACE ";" ", " mancanti "${mancanti}")
  list(APPEND errori "the program holds ${mancanti}, which no section of ${AVVISI} covers")
endif()
if(senza_avviso)
  list(REMOVE_DUPLICATES senza_avviso)
  string(REPLACE ";" "; " senza_avviso "${senza_avviso}")
  list(APPEND errori "the program holds ${senza_avviso}, which ${AVVISI} lacks")
endif()
if(errori)
  string(REPLACE ";" "\n" errori "${errori}")
  message(FATAL_ERROR "${MAPPA}: ${errori}")
endif()
