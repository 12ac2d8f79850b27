# Fails when a text of the window lacks a translation: runs lupdate over a
# scratch copy of ui/ with a copy of each .ts file (the tree stays as it is)
# and reads what lupdate made of it. A text without a translation comes out
# "unfinished", a translation whose text is gone "vanished" or "obsolete".
#   -DLUPDATE=... -DUI_DIR=<ui/> -DWORK_DIR=<scratch> -DTS_FILES=<a;b>
#   -DEXTRA_SOURCE=<text>: a file added to the copy (to show the check fails).
file(REMOVE_RECURSE "${WORK_DIR}")
file(COPY "${UI_DIR}/" DESTINATION "${WORK_DIR}/ui" PATTERN "translations" EXCLUDE)
if(DEFINED EXTRA_SOURCE)
  file(WRITE "${WORK_DIR}/ui/ExtraText.cpp" "${EXTRA_SOURCE}\n")
endif()

set(failures "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name "${ts}" NAME)
  set(copy "${WORK_DIR}/${name}")
  file(COPY_FILE "${ts}" "${copy}")
  execute_process(COMMAND "${LUPDATE}" -locations none "${WORK_DIR}/ui" -ts "${copy}"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${name}:\n${output}")
  endif()
  file(READ "${copy}" content)
  string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation( type=\"[a-z]+\")?( */>|>[^<]*</translation>)"
    pairs "${content}")
  foreach(pair IN LISTS pairs)
    if(pair MATCHES "type=\"(unfinished|vanished|obsolete)\"" OR pair MATCHES "<translation */>"
       OR pair MATCHES "<translation></translation>")
      string(REGEX REPLACE "[ \t\r\n]+" " " pair "${pair}")
      string(APPEND failures "${name}: ${pair}\n")
    endif()
  endforeach()
  if(pairs STREQUAL "")
    string(APPEND failures "${name}: no messages found\n")
  endif()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "texts without a finished translation (run the update_translations target, then translate):\n${failures}")
endif()
