# Runs quillmere-cli with ARGS (a ;-list) and checks its exit status against
# EXPECTED_STATUS and its standard output against the regular expression
# EXPECTED_OUTPUT (and standard error against EXPECTED_ERROR), when given;
# with EXPECTED_FILE the output must be that file's content exactly.
execute_process(COMMAND "${CLI}" ${ARGS}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT status STREQUAL EXPECTED_STATUS)
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECTED_STATUS}\nstdout: ${output}\nstderr: ${error}")
endif()
if(DEFINED EXPECTED_OUTPUT AND NOT output MATCHES "${EXPECTED_OUTPUT}")
  message(FATAL_ERROR "stdout does not match ${EXPECTED_OUTPUT}:\n${output}")
endif()
if(DEFINED EXPECTED_ERROR AND NOT error MATCHES "${EXPECTED_ERROR}")
  message(FATAL_ERROR "stderr does not match ${EXPECTED_ERROR}:\n${error}")
endif()
if(DEFINED EXPECTED_FILE)
  file(READ "${EXPECTED_FILE}" expected)
  if(NOT output STREQUAL expected)
    message(FATAL_ERROR "stdout differs from ${EXPECTED_FILE}:\n${output}")
  endif()
endif()
