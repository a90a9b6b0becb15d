# Run after each build of the test binary: writes one ctest entry per
# GoogleTest suite into SUITES_FILE, each running its suite's tests in one
# process (--gtest_filter=Suite.*).
#   cmake -D TEST_BINARY=... -D SUITES_FILE=... -D WORKING_DIRECTORY=... -P list_suites.cmake
execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} could not list its tests (${result})")
endif()

# Suite lines stand at the start of a line and end with a point (a typed or
# parameterised suite's may carry a comment); test lines are indented.
string(REPLACE ";" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(entries "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.( +#.*)?$")
    set(suite "${CMAKE_MATCH_1}")
    # Runs that must end however hostile their input (a time limit, a game
    # folder made to hang the game) have a short timeout: a hang fails them.
    set(timeout 300)
    if(suite MATCHES "TimeLimit|HostileFolder")
      set(timeout 60)
    endif()
    string(APPEND entries
      "add_test([=[${suite}]=] [=[${TEST_BINARY}]=] [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${suite}]=] PROPERTIES TIMEOUT ${timeout} WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=])\n")
  endif()
endforeach()
file(WRITE "${SUITES_FILE}" "${entries}")
