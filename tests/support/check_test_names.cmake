# Every ctest name stays short, readable and the same from one listing to the next: no printed
# parameter bytes (gtest_discover_tests without NO_PRETTY_VALUES puts a dump of the case's memory,
# heap addresses and all, into the name) and no bare case numbers (a parameterised suite without
# a name generator as INSTANTIATE_TEST_SUITE_P's fourth argument).
#   cmake -DCTEST=ctest -DBUILD_DIR=build -P check_test_names.cmake
set(limit 120)
execute_process(COMMAND ${CTEST} --test-dir ${BUILD_DIR} -N OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest -N failed (${status}):\n${listing}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*" lines "${listing}")
if(NOT lines)
  message(FATAL_ERROR "ctest -N listed no tests to check:\n${listing}")
endif()

set(bad "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${line}")
  string(LENGTH "${name}" length)
  if(length GREATER limit)
    string(APPEND bad "  longer than ${limit} characters: ${name}\n")
  elseif(NOT name MATCHES "^[A-Za-z0-9_./]+$")
    string(APPEND bad "  not only [A-Za-z0-9_./]: ${name}\n")
  elseif(name MATCHES "/[0-9]+$")
    string(APPEND bad "  a case number where a name belongs: ${name}\n")
  endif()
endforeach()
if(bad)
  message(FATAL_ERROR "test names that are not short stable identifiers:\n${bad}")
endif()
