# SPDX-License-Identifier: MIT
# Run by cpack once it has made the packages (CPACK_POST_BUILD_SCRIPTS). cpack packs a tarball
# or a zip in the order the file system lists the staged files, which differs from machine to
# machine, and with their owner: each is packed again here in the order of the names, every
# member dated SOURCE_DATE_EPOCH and owned by root, directories and programs 0755, the rest
# 0644. The .deb is sorted and owned by root already.
string(TIMESTAMP data "%Y-%m-%d %H:%M:%S UTC" UTC)
foreach(pacchetto IN LISTS CPACK_PACKAGE_FILES)
  if(NOT pacchetto MATCHES "\\.(tar\\.gz|zip)$")
    continue()
  endif()
  set(lavoro "${pacchetto}.riordina")
  file(REMOVE_RECURSE "${lavoro}")
  file(MAKE_DIRECTORY "${lavoro}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf "${pacchetto}"
    WORKING_DIRECTORY "${lavoro}" RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "could not unpack ${pacchetto}")
  endif()
  file(REMOVE "${pacchetto}")
  if(pacchetto MATCHES "\\.zip$")
    # A zip needs no entries for its folders; the files go in by name. cmake dates them by
    # SOURCE_DATE_EPOCH, times of access and creation included, which --mtime leaves alone.
    file(GLOB_RECURSE voci RELATIVE "${lavoro}" "${lavoro}/*")
    list(SORT voci)
    string(REPLACE ";" "\n" elenco "${voci}")
    file(WRITE "${lavoro}.elenco" "${elenco}\n")
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${pacchetto}" --format=zip
        "--files-from=${lavoro}.elenco"
      WORKING_DIRECTORY "${lavoro}" RESULT_VARIABLE esito)
    file(REMOVE "${lavoro}.elenco")
  else()
    file(GLOB cima RELATIVE "${lavoro}" "${lavoro}/*")
    execute_process(
      COMMAND tar --sort=name --format=gnu --owner=root:0 --group=root:0 "--mtime=${data}"
              --mode=u+rwX,go+rX,go-w -cf - -- ${cima}
      COMMAND gzip -9n
      WORKING_DIRECTORY "${lavoro}" OUTPUT_FILE "${pacchetto}" RESULT_VARIABLE esito)
    list(REMOVE_DUPLICATES esito)
  endif()
  if(NOT esito STREQUAL "0")
    file(REMOVE "${pacchetto}")
    message(FATAL_ERROR "could not pack ${pacchetto} again (GNU tar and gzip are needed)")
  endif()
  file(REMOVE_RECURSE "${lavoro}")
endforeach()
