# Lists the tests of each label in LABELS (comma separated) in the build tree
# BUILD and fails unless every one of them holds the tests named by TESTS.
string(REPLACE "," ";" labels "${LABELS}")
foreach(label IN LISTS labels)
  execute_process(COMMAND ${CTEST} --test-dir ${BUILD} -N -L "^${label}$"
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ctest -L ${label} failed (${rc}):\n${out}")
  endif()
  if(NOT out MATCHES "${TESTS}")
    message(FATAL_ERROR "ctest -L ${label} does not list ${TESTS}:\n${out}")
  endif()
  message(STATUS "label ${label}: found ${TESTS}")
endforeach()
