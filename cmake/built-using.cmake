# SPDX-License-Identifier: MIT
# Run by cpack once it has made the packages (CPACK_POST_BUILD_SCRIPTS): a static program holds
# the C and C++ libraries it was linked with, and Debian's policy asks its package to name their
# source packages, at the versions installed, in the field Built-Using. CPack has no setting for
# that field: the .deb's control file is rewritten with it, and the package made again by
# dpkg-deb, its members owned by root and dated by SOURCE_DATE_EPOCH. The sources are those the
# table of what went into the program names (SCAGLIONI_CONTENUTO, cmake/contenuto.cmake).
if(NOT SCAGLIONI_CONTENUTO)
  return()
endif()
set(fonti)
file(STRINGS "${SCAGLIONI_CONTENUTO}" righe)
foreach(riga IN LISTS righe)
  string(REPLACE "\t" ";" campi "${riga}")
  list(GET campi 2 pacchetto)
  list(GET campi 5 sorgente)
  list(GET campi 6 versione)
  if(NOT pacchetto STREQUAL "-")
    list(APPEND fonti "${sorgente} (= ${versione})")
  endif()
endforeach()
if(NOT fonti)
  return()
endif()
list(REMOVE_DUPLICATES fonti)
list(SORT fonti)
string(REPLACE ";" ", " fonti "${fonti}")
foreach(pacchetto IN LISTS CPACK_PACKAGE_FILES)
  if(NOT pacchetto MATCHES "\\.deb$")
    continue()
  endif()
  set(lavoro "${pacchetto}.campi")
  file(REMOVE_RECURSE "${lavoro}")
  execute_process(COMMAND dpkg-deb -R "${pacchetto}" "${lavoro}" RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "dpkg-deb could not unpack ${pacchetto}: a .deb of a static program is made with dpkg-deb")
  endif()
  file(READ "${lavoro}/DEBIAN/control" controllo)
  if(NOT controllo MATCHES "\nPriority: [^\n]*\n")
    message(FATAL_ERROR "${pacchetto}: its control file has no Priority field")
  endif()
  string(REGEX REPLACE "(\nPriority: [^\n]*\n)" "\\1Built-Using: ${fonti}\n" controllo "${controllo}")
  file(WRITE "${lavoro}/DEBIAN/control" "${controllo}")
  # dpkg-deb only brings back to SOURCE_DATE_EPOCH what is newer: what unpacking dated by the
  # clock is dated here, for a package made before the time it is dated by.
  execute_process(COMMAND find "${lavoro}" -exec touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" {} +
    RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "could not date the members of ${pacchetto} by SOURCE_DATE_EPOCH")
  endif()
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b "${lavoro}" "${pacchetto}"
    OUTPUT_QUIET RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "dpkg-deb could not make ${pacchetto} again")
  endif()
  file(REMOVE_RECURSE "${lavoro}")
endforeach()
