# SPDX-License-Identifier: MIT
# The law's figures, read from the constants of src/scaglioni.h, for the texts that state them:
# the manual page's table and the package's description. SCAGLIONI_SCA1, SCAGLIONI_SCA2 and
# SCAGLIONI_AL1 to SCAGLIONI_AL3 receive each constant as a person writes it (5000, 7).
file(STRINGS ${PROJECT_SOURCE_DIR}/src/scaglioni.h scaglioni_costanti
  REGEX "^inline constexpr float (SCA[12]|AL[123]) = ")
foreach(nome SCA1 SCA2 AL1 AL2 AL3)
  set(valore)
  foreach(riga IN LISTS scaglioni_costanti)
    if(riga MATCHES "^inline constexpr float ${nome} = ([0-9]+)(\\.[0-9]*)?f;")
      set(valore ${CMAKE_MATCH_1})
      # A figure with decimals would read wrong as a whole number: the law's are whole.
      if(CMAKE_MATCH_2 AND NOT CMAKE_MATCH_2 MATCHES "^\\.0*$")
        message(FATAL_ERROR "src/scaglioni.h: ${nome} is not a whole number")
      endif()
    endif()
  endforeach()
  if(NOT DEFINED valore OR valore STREQUAL "")
    message(FATAL_ERROR "src/scaglioni.h: no constant ${nome} of the form \"inline constexpr float ${nome} = 5000.0f;\"")
  endif()
  set(SCAGLIONI_${nome} ${valore})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/scaglioni.h)
