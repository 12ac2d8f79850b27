# The layer rule, checked on every build: a library's sources include the
# headers of the libraries below it and of nothing above, and only the
# window knows Qt.
#
#   unicode   (UTF-8 and UTF-16)
#   platform  what differs between systems
#   workbook  the readers
#   core      the tally
#   cli, ui   the two programs, side by side
#
# Run as  cmake -DSOURCE_DIR=... -DSTAMP=... -P CheckLayers.cmake
# Fails, naming each file and include that breaks the rule.
cmake_minimum_required(VERSION 3.25)

set(allowed_unicode unicode)
set(allowed_platform platform unicode)
set(allowed_workbook workbook platform unicode)
set(allowed_core core workbook platform unicode)
set(allowed_cli cli core workbook platform unicode)
set(allowed_ui ui core workbook platform unicode)
set(libraries unicode platform workbook core cli ui)

set(broken "")
foreach(library IN LISTS libraries)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${library}/*.h" "${SOURCE_DIR}/${library}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^#include [<\"]")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "^#include [<\"]([^>\"]+)" _ "${line}")
      set(header "${CMAKE_MATCH_1}")
      string(REGEX MATCH "^([a-z]+)/" _ "${header}")
      set(top "${CMAKE_MATCH_1}")
      if(top AND top IN_LIST libraries AND NOT top IN_LIST allowed_${library})
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        string(REPLACE ";" ", " below "${allowed_${library}}")
        list(APPEND broken "${shown}: ${header} (${library} includes only ${below})")
      endif()
      if(NOT library STREQUAL "ui" AND header MATCHES "^Q[A-Za-z]*$|^Qt[A-Za-z]*/")
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
        list(APPEND broken "${shown}: ${header} (only ui uses Qt)")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n  " shown)
  message(FATAL_ERROR "Includes across the layers:\n  ${shown}")
endif()
file(TOUCH "${STAMP}")
