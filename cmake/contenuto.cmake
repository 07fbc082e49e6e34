# SPDX-License-Identifier: MIT
# What a static program holds besides its own code, read from its link map once: the one reader
# of the map, whose table the notices, the Debian copyright file and Built-Using, the bills of
# materials, the build record, tools/release and the checks of what is shipped all read.
#   cmake -DMAPPA=scaglioni.map -DAVVISI=THIRD-PARTY-NOTICES.txt -P contenuto.cmake
#     fails when the map names a static library, other than the build's own, that no section
#     of the notices AVVISI covers, or a member of one, listed below, whose code asks for a
#     notice of its own that AVVISI lacks. A section covers the libraries its "Archives:" line
#     lists, * standing for any run of characters; it is named by its title, the line right
#     below the rule of = that opens it.
#   -DTABELLA=contenuto.tsv [-DDISTRO=debian-12] writes the table too: a line for each archive member the program
#     took and each object it loaded whole, outside the build folder, with tabs between the
#     file (its path made absolute), the member ("-" for an object), then, as dpkg-query tells
#     them, the Debian package that installed the file (binary:Package), its Version,
#     Architecture, source package, source version and Built-Using, then the title of the
#     section of the notices that covers it, that section's SPDX line, the title and SPDX line
#     of the section that gives the member's own notice, that section's Version and Purl lines
#     (the work's own version and package URL), and the distribution whose package it is
#     (DISTRO, as /etc/os-release names it: debian-12). Anything unknown is "-": a file that no
#     package holds (a modified libc.a being relinked, a system without dpkg) is supplied by
#     whoever built the program.
#   -DUSCITA=notices -DPROGRAMMA="scaglioni 1.6.3 for Linux on x86_64" writes the program's
#     notices from the table: AVVISI's opening, with the list of what the program holds and
#     each package's version in place of the line in brackets, then the sections it holds.
#   -DCOPYRIGHT=copyright -DCOPYRIGHT_PROGETTO=... -DMODELLO=copyright-statico.in
#     -DSCAGLIONI_ANNO=... -DSCAGLIONI_AUTORI=... writes Debian's copyright file: the project's
#     paragraphs, then those on what the program holds.
# A script of its own, so that the README's build, which has no Python, writes the notices.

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

# ---- The notices' sections -----------------------------------------------------------------
# For section i: sezione_<i>_titolo, _archivi (globs), _SPDX, _Version, _Purl and _testo (from its opening rule
# to the next section's), and the opening before them, apertura; sezioni holds the indices.
# The text is cut where the rules are, never split into a list of lines, which a bracket or a
# semicolon in a licence would upset.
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
  if(testa MATCHES "\nArchives: +([^\n]*)\n")
    separate_arguments(sezione_${i}_archivi UNIX_COMMAND "${CMAKE_MATCH_1}")
  endif()
  foreach(campo SPDX Version Purl)
    set(sezione_${i}_${campo} "-")
    if(testa MATCHES "\n${campo}: +([^\n]*)\n")
      set(sezione_${i}_${campo} "${CMAKE_MATCH_1}")
    endif()
  endforeach()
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
  set(sezione_${i}_espressioni)
  foreach(modello IN LISTS sezione_${i}_archivi)
    scaglioni_espressione("${modello}" espressione)
    list(APPEND sezione_${i}_espressioni "${espressione}")
  endforeach()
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

# ---- The map -------------------------------------------------------------------------------
# GNU ld lists each archive member it took at the start of a line, as archive(member), and each
# object it loaded whole on a LOAD line. The build's own archives, its libraries and the
# objects.a CMake packs for MinGW, are named by paths relative to the build folder; any other
# file is someone else's.
file(STRINGS "${MAPPA}" righe_mappa REGEX "^([^ \t(]+\\.a\\(|LOAD /[^ ]+\\.o$)")
get_filename_component(cartella_mappa "${MAPPA}" DIRECTORY)
set(voci)     # file|member, the member "-" for an object
set(file)     # the files, once each
foreach(riga IN LISTS righe_mappa)
  if(riga MATCHES "^LOAD (/[^ ]+\\.o)$")
    set(percorso "${CMAKE_MATCH_1}")
    set(membro "-")
  else()
    string(REGEX MATCH "^([^ \t(]+\\.a)\\(([^)]*)\\)" _ "${riga}")
    set(percorso "${CMAKE_MATCH_1}")
    set(membro "${CMAKE_MATCH_2}")
    get_filename_component(archivio "${percorso}" NAME)
    if(NOT IS_ABSOLUTE "${percorso}" AND archivio MATCHES "^(libscaglioni_.*|objects)\\.a$")
      continue()
    endif()
  endif()
  get_filename_component(percorso "${percorso}" ABSOLUTE BASE_DIR "${cartella_mappa}")
  list(APPEND voci "${percorso}|${membro}")
  list(APPEND file "${percorso}")
endforeach()
list(REMOVE_DUPLICATES voci)
list(REMOVE_DUPLICATES file)
if(NOT voci)
  message(FATAL_ERROR "${MAPPA} names no archive member: not a static program's link map")
endif()

# ---- What covers what ------------------------------------------------------------------------
# Each archive's section, asked once an archive; each member's own notice, where it has one.
set(mancanti)
set(senza_avviso)
foreach(percorso IN LISTS file)
  get_filename_component(nome "${percorso}" NAME)
  string(MAKE_C_IDENTIFIER "${percorso}" chiave)
  set(sezione_di_${chiave} -1)
  if(NOT nome MATCHES "\\.a$")
    continue()
  endif()
  foreach(i IN LISTS sezioni)
    foreach(espressione IN LISTS sezione_${i}_espressioni)
      if(sezione_di_${chiave} LESS 0 AND nome MATCHES "${espressione}")
        set(sezione_di_${chiave} ${i})
      endif()
    endforeach()
  endforeach()
  if(sezione_di_${chiave} LESS 0)
    list(APPEND mancanti ${nome})
  endif()
endforeach()
foreach(voce IN LISTS voci)
  string(REPLACE "|" ";" voce "${voce}")
  list(GET voce 0 percorso)
  list(GET voce 1 membro)
  get_filename_component(archivio "${percorso}" NAME)
  string(MAKE_C_IDENTIFIER "${percorso}(${membro})" chiave)
  set(avviso_di_${chiave} -1)
  foreach(n IN LISTS avvisi_membri)
    if(NOT archivio STREQUAL avviso_${n}_archivio OR NOT membro MATCHES "${avviso_${n}_espressione}")
      continue()
    endif()
    set(titolo "${avviso_${n}_titolo}")
    set(parole "${avviso_${n}_parole}")
    scaglioni_sezione("${titolo}" i)
    if(i LESS 0)
      list(APPEND senza_avviso "${archivio}(${membro}), whose notice is the section \"${titolo}\"")
    else()
      string(FIND "${sezione_${i}_testo}" "${parole}" dove)
      if(dove LESS 0)
        list(APPEND senza_avviso "${archivio}(${membro}), whose notice, with \"${parole}\", the section \"${titolo}\" lacks")
      endif()
      set(avviso_di_${chiave} ${i})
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
if(NOT TABELLA)
  return()
endif()

# ---- Which package installed each file -------------------------------------------------------
# Asking dpkg takes seconds, and a program relinked after a change of its own code holds the
# same files: what the last run found is kept beside the table, and taken again while the
# files, their times and the package database's are the same.
set(stato "${file}")
foreach(percorso IN LISTS file ITEMS /var/lib/dpkg/status)
  file(TIMESTAMP "${percorso}" quando "%s" UTC)
  list(APPEND stato "${quando}")
endforeach()
set(memoria "${TABELLA}.pacchetti.cmake")
set(stato_salvato "")
if(EXISTS "${memoria}")
  include("${memoria}")
endif()
if(NOT stato_salvato STREQUAL stato)
  set(salvati "set(stato_salvato [==[${stato}]==])\n")
  find_program(scaglioni_dpkg_query dpkg-query)
  foreach(percorso IN LISTS file)
    string(MAKE_C_IDENTIFIER "${percorso}" chiave)
    # The package as dpkg-query -S names it (libc6-dev:arm64), asked for the file as the map
    # names it, then with its links resolved; its fields, a tab between each.
    set(campi "-\t-\t-\t-\t-\t-")
    foreach(modo ABSOLUTE REALPATH)
      if(NOT scaglioni_dpkg_query)
        break()
      endif()
      get_filename_component(p "${percorso}" ${modo})
      execute_process(COMMAND ${scaglioni_dpkg_query} -S "${p}"
        OUTPUT_VARIABLE proprietario RESULT_VARIABLE esito ERROR_QUIET)
      if(esito EQUAL 0 AND proprietario MATCHES "^([^:, ]+(:[a-z0-9-]+)?): ")
        set(pacchetto "${CMAKE_MATCH_1}")
        execute_process(COMMAND ${scaglioni_dpkg_query} -W
            "-f=\${Version}\t\${Architecture}\t\${source:Package}\t\${source:Version}\t\${Built-Using}"
            "${pacchetto}"
          OUTPUT_VARIABLE valori RESULT_VARIABLE esito ERROR_QUIET)
        if(NOT esito EQUAL 0)
          message(FATAL_ERROR "dpkg-query cannot tell the fields of ${pacchetto}, which holds ${percorso}")
        endif()
        string(REGEX REPLACE "\t$" "\t-" valori "${valori}")
        set(campi "${pacchetto}\t${valori}")
        break()
      endif()
    endforeach()
    string(APPEND salvati "set(pacchetto_di_${chiave} [==[${campi}]==])\n")
  endforeach()
  file(WRITE "${memoria}" "${salvati}")
  include("${memoria}")
endif()

# An object loaded whole goes with the first section that covers an archive of its package:
# crt1.o with glibc, crtbeginT.o with GCC's runtime libraries.
foreach(percorso IN LISTS file)
  string(MAKE_C_IDENTIFIER "${percorso}" chiave)
  string(REGEX REPLACE "\t.*" "" pacchetto_${chiave} "${pacchetto_di_${chiave}}")
endforeach()
foreach(percorso IN LISTS file)
  string(MAKE_C_IDENTIFIER "${percorso}" chiave)
  if(NOT sezione_di_${chiave} LESS 0 OR pacchetto_${chiave} STREQUAL "-")
    continue()
  endif()
  foreach(altro IN LISTS file)
    string(MAKE_C_IDENTIFIER "${altro}" chiave_altro)
    if(altro MATCHES "\\.a$" AND pacchetto_${chiave_altro} STREQUAL pacchetto_${chiave}
       AND NOT sezione_di_${chiave_altro} LESS 0
       AND (sezione_di_${chiave} LESS 0 OR sezione_di_${chiave_altro} LESS sezione_di_${chiave}))
      set(sezione_di_${chiave} ${sezione_di_${chiave_altro}})
    endif()
  endforeach()
endforeach()

# ---- The table -------------------------------------------------------------------------------
list(SORT voci)
set(tabella "")
foreach(voce IN LISTS voci)
  string(REPLACE "|" ";" parti "${voce}")
  list(GET parti 0 percorso)
  list(GET parti 1 membro)
  string(MAKE_C_IDENTIFIER "${percorso}" chiave)
  string(MAKE_C_IDENTIFIER "${percorso}(${membro})" chiave_membro)
  set(i ${sezione_di_${chiave}})
  set(sezione "-\t-")
  if(NOT i LESS 0)
    set(sezione "${sezione_${i}_titolo}\t${sezione_${i}_SPDX}")
  endif()
  set(avviso "-\t-\t-\t-")
  if(DEFINED avviso_di_${chiave_membro} AND NOT avviso_di_${chiave_membro} LESS 0)
    set(j ${avviso_di_${chiave_membro}})
    set(avviso "${sezione_${j}_titolo}\t${sezione_${j}_SPDX}\t${sezione_${j}_Version}\t${sezione_${j}_Purl}")
  endif()
  set(distro "-")
  if(NOT pacchetto_${chiave} STREQUAL "-" AND DISTRO)
    set(distro "${DISTRO}")
  endif()
  string(APPEND tabella
    "${percorso}\t${membro}\t${pacchetto_di_${chiave}}\t${sezione}\t${avviso}\t${distro}\n")
endforeach()
# Written only when it changes, so that what is made from it is not made again for nothing.
file(WRITE "${TABELLA}.nuova" "${tabella}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${TABELLA}.nuova" "${TABELLA}")
file(REMOVE "${TABELLA}.nuova")
if(NOT USCITA)
  return()
endif()

# ---- The notices -----------------------------------------------------------------------------
# What the program holds, source package by source package: the files of each, the binary
# packages they came from; a file no package holds stands alone. Then the sections of the
# libraries it holds, and no other.
set(fonti)
set(tenute)
string(REPLACE "\n" ";" righe "${tabella}")
foreach(riga IN LISTS righe)
  if(riga STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" campi "${riga}")
  list(GET campi 0 percorso)
  list(GET campi 2 pacchetto)
  list(GET campi 3 versione)
  list(GET campi 5 sorgente)
  list(GET campi 6 versione_sorgente)
  list(GET campi 8 sezione)
  list(GET campi 10 avviso)
  get_filename_component(nome "${percorso}" NAME)
  foreach(titolo IN ITEMS "${sezione}" "${avviso}")
    scaglioni_sezione("${titolo}" i)
    if(NOT i LESS 0)
      list(APPEND tenute ${i})
    endif()
  endforeach()
  if(pacchetto STREQUAL "-")
    string(MAKE_C_IDENTIFIER "${nome}" fonte)
    set(fonte_${fonte} "no Debian package holds ${percorso}: supplied by whoever built this program")
  else()
    string(MAKE_C_IDENTIFIER "${sorgente} ${versione_sorgente}" fonte)
    set(fonte_${fonte}_testa "${sorgente} ${versione_sorgente}")
    list(APPEND fonte_${fonte}_pacchetti "${pacchetto} ${versione}")
    list(REMOVE_DUPLICATES fonte_${fonte}_pacchetti)
    string(REPLACE ";" ", " da "${fonte_${fonte}_pacchetti}")
    set(fonte_${fonte} "Debian's ${sorgente} ${versione_sorgente}, from ${da}")
  endif()
  list(APPEND fonti ${fonte})
  list(APPEND fonte_${fonte}_file "${nome}")
endforeach()
list(REMOVE_DUPLICATES fonti)
list(SORT fonti)
set(elenco "${PROGRAMMA} holds, besides its own code:\n")
foreach(fonte IN LISTS fonti)
  list(REMOVE_DUPLICATES fonte_${fonte}_file)
  string(REPLACE ";" ", " quali "${fonte_${fonte}_file}")
  string(APPEND elenco "- ${quali}: ${fonte_${fonte}}\n")
endforeach()
set(segnaposto "[the list of what the program holds, written when it is built]\n")
string(FIND "${apertura}" "\n${segnaposto}" dove)
if(dove LESS 0)
  message(FATAL_ERROR "${AVVISI} has no line \"${segnaposto}\" for the list")
endif()
string(REPLACE "${segnaposto}" "${elenco}" testo "${apertura}")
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
foreach(fonte IN LISTS fonti)
  if(DEFINED fonte_${fonte}_testa)
    list(APPEND SCAGLIONI_TENUTI "${fonte_${fonte}_testa}")
    if(fonte_${fonte}_testa MATCHES "^glibc (.+)$")
      set(SCAGLIONI_GLIBC "${CMAKE_MATCH_1}")
    endif()
  else()
    list(APPEND SCAGLIONI_TENUTI "${fonte_${fonte}_file} (supplied by whoever built the program)")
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
