# SPDX-License-Identifier: MIT
# The notices a static program ships, read from its link map. Fails when the link map MAPPA
# names a static library, other than the build's own, that no section of the notices file
# AVVISI covers, or a member of one, listed below, whose code asks for a notice of its own
# that AVVISI lacks. A section covers the libraries its "Archives:" line lists, where *
# stands for any run of characters; it is named by its title, the line right below the rule
# of = that opens it. With USCITA, then writes the notices of this program there: AVVISI's
# opening, the list of what the program holds with each package's version in place of the
# line in brackets, and the sections of the libraries it holds. With COPYRIGHT too, writes
# there Debian's copyright file: the project's paragraphs, then those on what the program
# holds (pacchetti/copyright-statico.in, its @VARIABLES@ from the command line and the link).
#   cmake -DMAPPA=scaglioni.map -DAVVISI=THIRD-PARTY-NOTICES.txt -P avvisi.cmake
#   cmake -DMAPPA=... -DAVVISI=... -DUSCITA=notices -DPROGRAMMA="scaglioni 1.6.0 for ..."
#         [-DCOPYRIGHT=copyright -DCOPYRIGHT_PROGETTO=the project's paragraphs
#          -DMODELLO=copyright-statico.in -DSCAGLIONI_ANNO=... -DSCAGLIONI_AUTORI=...]
#         -P avvisi.cmake

include(${CMAKE_CURRENT_LIST_DIR}/fonti.cmake)

# Members of the toolchain's libraries built from someone else's code, whose licence asks
# for its notice in every copy: archive(member), * for any run of characters in the member,
# then the title of the section that gives the notice and words of the notice itself. A
# section cannot vouch for itself: the table stays whatever the notices say.
set(membri_con_avviso
  "libc.a(filedoalloc.o)=The GNU C Library (glibc)|Regents of the University of California"
  "libc.a(wfiledoalloc.o)=The GNU C Library (glibc)|Regents of the University of California"
  "libc.a(prof-freq.o)=The GNU C Library (glibc)|Regents of the University of California"
  "libstdc++.a(floating_from_chars.o)=fast_float|Copyright (c) 2021 The fast_float authors"
  "libstdc++.a(floating_to_chars.o)=Ryu|Ulf Adams"
  "libstdc++.a(cp-demangle.o)=GCC's runtime libraries: libstdc++ and libgcc|from GCC's libiberty"
  "libgcc.a(*tf*.o)=GCC's runtime libraries: libstdc++ and libgcc|software floating point (soft-fp"
  "libgcc.a(sfp-exceptions.o)=GCC's runtime libraries: libstdc++ and libgcc|software floating point (soft-fp"
  "libmingwex.a(*gdtoa.o)=The MinGW-w64 runtime|Lucent Technologies"
  "libmingwex.a(*dmisc.o)=The MinGW-w64 runtime|Lucent Technologies"
  "libmingwex.a(*gmisc.o)=The MinGW-w64 runtime|Lucent Technologies"
  "libmingwex.a(*-misc.o)=The MinGW-w64 runtime|Lucent Technologies"
  "libmingwex.a(*strtodg.o)=The MinGW-w64 runtime|Lucent Technologies"
  "libmingwex.a(*mingw_pformat.o)=The MinGW-w64 runtime|Keith Marshall"
  "libpthread.a(*)=winpthreads (the MinGW-w64 POSIX threads library)|Lockless Inc.")

# A glob of the notices (* any run of characters) as a regular expression.
function(scaglioni_espressione modello variabile)
  string(REGEX REPLACE "([][+.^$?|()\\\\])" "\\\\\\1" espressione "${modello}")
  string(REPLACE "*" ".*" espressione "${espressione}")
  set(${variabile} "^${espressione}$" PARENT_SCOPE)
endfunction()

# The notices file's sections: for section i, sezione_<i>_titolo, _archivi (globs), _spdx
# and _testo (from its opening rule to the next section's), and the opening before them,
# apertura; sezioni holds the indices. The text is cut where the rules are, never split into
# a list of lines, which a bracket or a semicolon in a licence would upset.
file(READ "${AVVISI}" resto)
set(regola "==============================================================================\n")
string(FIND "${resto}" "\n${regola}" dove)
if(dove LESS 0)
  message(FATAL_ERROR "${AVVISI} has no section")
endif()
math(EXPR dove "${dove} + 1")
string(SUBSTRING "${resto}" 0 ${dove} apertura)
string(SUBSTRING "${resto}" ${dove} -1 resto)
string(LENGTH "${regola}" lunghezza_regola)
set(sezioni)
set(i 0)
while(NOT resto STREQUAL "")
  # The header: a title and its fields, between two rules.
  string(SUBSTRING "${resto}" ${lunghezza_regola} -1 dopo)
  string(FIND "${dopo}" "${regola}" fine_testa)
  if(fine_testa LESS 0)
    message(FATAL_ERROR "${AVVISI}: a section's header has no closing rule")
  endif()
  string(SUBSTRING "${dopo}" 0 ${fine_testa} testa)
  string(REGEX MATCH "^([^\n]*)\n" _ "${testa}")
  set(sezione_${i}_titolo "${CMAKE_MATCH_1}")
  set(sezione_${i}_archivi "")
  set(sezione_${i}_spdx "")
  if(testa MATCHES "\nArchives: +([^\n]*)\n")
    separate_arguments(sezione_${i}_archivi UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
  if(testa MATCHES "\nSPDX: +([^\n]*)\n")
    set(sezione_${i}_spdx "${CMAKE_MATCH_1}")
  endif()
  # The body, up to the rule that opens the next section.
  math(EXPR inizio_corpo "${fine_testa} + ${lunghezza_regola}")
  string(SUBSTRING "${dopo}" ${inizio_corpo} -1 corpo)
  string(FIND "${corpo}" "\n${regola}" prossima)
  if(prossima LESS 0)
    set(resto "")
  else()
    math(EXPR prossima "${prossima} + 1")
    string(SUBSTRING "${corpo}" ${prossima} -1 resto)
    string(SUBSTRING "${corpo}" 0 ${prossima} corpo)
  endif()
  set(sezione_${i}_testo "${regola}${testa}${regola}${corpo}")
  list(APPEND sezioni ${i})
  math(EXPR i "${i} + 1")
endwhile()

# The section titled titolo, or -1.
function(scaglioni_sezione titolo variabile)
  set(trovata -1)
  foreach(i IN LISTS sezioni)
    if(sezione_${i}_titolo STREQUAL titolo)
      set(trovata ${i})
    endif()
  endforeach()
  set(${variabile} ${trovata} PARENT_SCOPE)
endfunction()

# GNU ld lists each archive member it took at the start of a line, as archive(member).
file(STRINGS "${MAPPA}" membri REGEX "^[^ \t]+\\.a\\(")
if(NOT membri)
  message(FATAL_ERROR "${MAPPA} names no archive member: not a static program's link map")
endif()
# The patterns made expressions once, not once for each of the hundreds of members.
foreach(i IN LISTS sezioni)
  set(sezione_${i}_espressioni)
  foreach(modello IN LISTS sezione_${i}_archivi)
    scaglioni_espressione("${modello}" espressione)
    list(APPEND sezione_${i}_espressioni "${espressione}")
  endforeach()
endforeach()
set(avvisi_membri)
foreach(voce IN LISTS membri_con_avviso)
  string(REGEX MATCH "^([^(]*)\\(([^)]*)\\)=([^|]*)\\|(.*)$" voce "${voce}")
  list(LENGTH avvisi_membri n)
  list(APPEND avvisi_membri ${n})
  set(avviso_${n}_archivio "${CMAKE_MATCH_1}")
  set(avviso_${n}_titolo "${CMAKE_MATCH_3}")
  set(avviso_${n}_parole "${CMAKE_MATCH_4}")
  scaglioni_espressione("${CMAKE_MATCH_2}" avviso_${n}_espressione)
endforeach()
set(mancanti)
set(senza_avviso)
set(tenute)     # the sections of what the program holds
set(archivi)    # the archives it holds, as the map names them
foreach(membro IN LISTS membri)
  string(REGEX REPLACE "\\(.*" "" percorso "${membro}")
  # The build's own archives, its libraries and the objects.a CMake packs for MinGW, are
  # named by paths relative to the build folder; any other archive is someone else's.
  get_filename_component(archivio "${percorso}" NAME)
  if(NOT IS_ABSOLUTE "${percorso}" AND archivio MATCHES "^(libscaglioni_.*|objects)\\.a$")
    continue()
  endif()
  # Which sections cover an archive is asked once for each archive.
  list(FIND archivi "${percorso}" visto)
  if(visto LESS 0)
    list(APPEND archivi "${percorso}")
    set(coperto FALSE)
    foreach(i IN LISTS sezioni)
      foreach(espressione IN LISTS sezione_${i}_espressioni)
        if(archivio MATCHES "${espressione}")
          set(coperto TRUE)
          list(APPEND tenute ${i})
        endif()
      endforeach()
    endforeach()
    if(NOT coperto)
      list(APPEND mancanti ${archivio})
    endif()
  endif()
  string(REGEX REPLACE "^[^(]*\\(([^)]*)\\).*" "\\1" parte "${membro}")
  foreach(n IN LISTS avvisi_membri)
    if(NOT archivio STREQUAL avviso_${n}_archivio OR NOT parte MATCHES "${avviso_${n}_espressione}")
      continue()
    endif()
    set(titolo "${avviso_${n}_titolo}")
    set(parole "${avviso_${n}_parole}")
    scaglioni_sezione("${titolo}" i)
    if(i LESS 0)
      list(APPEND senza_avviso "${archivio}(${parte}), whose notice is the section \"${titolo}\"")
    else()
      string(FIND "${sezione_${i}_testo}" "${parole}" dove)
      if(dove LESS 0)
        list(APPEND senza_avviso "${archivio}(${parte}), whose notice, with \"${parole}\", the section \"${titolo}\" lacks")
      endif()
      list(APPEND tenute ${i})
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
if(NOT USCITA)
  return()
endif()

# ---- What the program holds, package by package --------------------------------------------
# Each file outside the build folder the map says went in, under the Debian source package
# whose binary package installed it; a file no package holds stands alone.
scaglioni_file_della_mappa("${MAPPA}" file)
# Asking dpkg takes seconds, and a program relinked after a change of its own code holds the
# same files: what the last run found is kept beside the notices, and taken again while the
# files, their times and the package database's are the same.
set(stato "${file}")
foreach(percorso IN LISTS file ITEMS /var/lib/dpkg/status)
  file(TIMESTAMP "${percorso}" quando "%s" UTC)
  list(APPEND stato "${quando}")
endforeach()
set(memoria "${USCITA}.pacchetti.cmake")
set(stato_salvato "")
if(EXISTS "${memoria}")
  include("${memoria}")
endif()
if(NOT stato_salvato STREQUAL stato)
  set(salvati "set(stato_salvato [==[${stato}]==])\n")
  set(fonti)
  foreach(percorso IN LISTS file)
    scaglioni_pacchetto_di("${percorso}" pacchetto NESSUNO)
    get_filename_component(nome "${percorso}" NAME)
    if(pacchetto STREQUAL "")
      set(chiave "${nome}")
      set(fonte_${chiave} "no Debian package holds ${percorso}: supplied by whoever built this program")
    else()
      scaglioni_campo("${pacchetto}" "\${source:Package} \${source:Version}" chiave)
      scaglioni_campo("${pacchetto}" "\${Version}" versione)
      string(REPLACE " " "_" chiave "${chiave}")
      list(APPEND fonte_${chiave}_pacchetti "${pacchetto} ${versione}")
      list(REMOVE_DUPLICATES fonte_${chiave}_pacchetti)
      string(REPLACE "_" " " testa "${chiave}")
      string(REPLACE ";" ", " da "${fonte_${chiave}_pacchetti}")
      set(fonte_${chiave} "Debian's ${testa}, from ${da}")
    endif()
    list(APPEND fonti "${chiave}")
    list(APPEND fonte_${chiave}_file "${nome}")
  endforeach()
  list(REMOVE_DUPLICATES fonti)
  string(APPEND salvati "set(fonti [==[${fonti}]==])\n")
  foreach(chiave IN LISTS fonti)
    string(APPEND salvati "set(fonte_${chiave} [==[${fonte_${chiave}}]==])\n"
      "set(fonte_${chiave}_file [==[${fonte_${chiave}_file}]==])\n")
  endforeach()
  file(WRITE "${memoria}" "${salvati}")
endif()
list(SORT fonti)
set(elenco "${PROGRAMMA} holds, besides its own code:\n")
foreach(chiave IN LISTS fonti)
  list(REMOVE_DUPLICATES fonte_${chiave}_file)
  string(REPLACE ";" ", " quali "${fonte_${chiave}_file}")
  string(APPEND elenco "- ${quali}: ${fonte_${chiave}}\n")
endforeach()
string(FIND "${apertura}" "\n[the list of what the program holds, written when it is built]\n" dove)
if(dove LESS 0)
  message(FATAL_ERROR "${AVVISI} has no line \"[the list of what the program holds, written when it is built]\" for the list")
endif()
string(REPLACE "[the list of what the program holds, written when it is built]\n" "${elenco}"
  testo "${apertura}")
list(REMOVE_DUPLICATES tenute)
list(SORT tenute COMPARE NATURAL)
foreach(i IN LISTS tenute)
  string(APPEND testo "${sezione_${i}_testo}")
endforeach()
# The last section ends with the file, not with a blank line before the next.
string(REGEX REPLACE "\n+$" "\n" testo "${testo}")
file(WRITE "${USCITA}" "${testo}")

if(NOT COPYRIGHT)
  return()
endif()
# ---- Debian's copyright file -------------------------------------------------------------
# Its paragraphs name the versions the notices name, and the GNU C Library's source files.
set(SCAGLIONI_TENUTI "")
set(SCAGLIONI_GLIBC "")
foreach(chiave IN LISTS fonti)
  if(chiave MATCHES "^glibc_(.+)$")
    set(SCAGLIONI_GLIBC "${CMAKE_MATCH_1}")
  endif()
  if(chiave MATCHES "_")
    string(REPLACE "_" " " testa "${chiave}")
    list(APPEND SCAGLIONI_TENUTI "${testa}")
  else()
    list(APPEND SCAGLIONI_TENUTI "${chiave} (supplied by whoever built the program)")
  endif()
endforeach()
string(REPLACE ";" ", " SCAGLIONI_TENUTI "${SCAGLIONI_TENUTI}")
if(SCAGLIONI_GLIBC STREQUAL "")
  set(SCAGLIONI_GLIBC_FONTI "no Debian package of the GNU C Library: the library linked in was supplied by whoever built the program, whose source they owe")
else()
  # The upstream version names the original tarball: no epoch, no Debian revision.
  string(REGEX REPLACE "^[0-9]+:" "" senza_epoca "${SCAGLIONI_GLIBC}")
  string(REGEX REPLACE "-[^-]*$" "" a_monte "${senza_epoca}")
  set(SCAGLIONI_GLIBC_FONTI "glibc_${senza_epoca}.dsc, glibc_${a_monte}.orig.tar.xz and glibc_${senza_epoca}.debian.tar.xz")
endif()
file(READ "${COPYRIGHT_PROGETTO}" progetto)
file(READ "${MODELLO}" paragrafi)
string(CONFIGURE "${paragrafi}" paragrafi @ONLY)
file(WRITE "${COPYRIGHT}" "${progetto}\n${paragrafi}")
