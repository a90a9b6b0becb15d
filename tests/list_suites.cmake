# Run after each build of the test binary: writes the ctest entries into
# SUITES_FILE. A process of the test binary costs about 11 ms before its
# first test (it loads SDL and some fifty libraries), more than most suites
# take, so the quick suites of a test folder share one entry, named after the
# code folder it mirrors (tests/services/keyboard/: `services_keyboard`, so
# `ctest -R keyboard` finds them; tests/play/: `play`). The long suites
# below, and the runs that must end however hostile their input, have an
# entry of their own, named after the suite. A failure names its entry, and GoogleTest's output the test.
#   cmake -D TEST_BINARY=... -D SUITES_FILE=... -D WORKING_DIRECTORY=...
#         -D TESTS_DIR=... -D BUILD_ROOT=... -P list_suites.cmake

# The longest suites, with their seconds of CPU time, each run alone:
# ctest -j2 starts them first on a fresh build, so that none is left to run
# alone at the end (later runs go by the times ctest measured itself).
set(long_suites PackCheck=2.6 PackCheckTool=1 ScreenSolver=0.8)
# Runs that must end however hostile their input (a time limit, a game
# folder made to hang the game) have a short timeout: a hang fails them.
set(hang_guards "TimeLimit|HostileFolder")

# The tests make thousands of scratch folders and files (the game rewrites
# its state file at every idle cycle): on a disk's file system these wait
# for its journal when the machine is busy (ctest -j2 took 22 s instead of
# 17 s at load 6). Unless TMPDIR says where they go when the tests are
# listed, they go to /dev/shm, which is memory, when it is a folder we may
# write to, mounted so that programs in it may run (a companion test runs
# one from its game folder).
set(scratch "")
if(NOT DEFINED ENV{TMPDIR} AND IS_DIRECTORY /dev/shm AND EXISTS /proc/self/mounts)
  execute_process(COMMAND test -w /dev/shm RESULT_VARIABLE not_writable)
  file(STRINGS /proc/self/mounts shm_mounts REGEX "^[^ ]+ /dev/shm ")
  if(not_writable EQUAL 0 AND shm_mounts AND NOT shm_mounts MATCHES "noexec")
    set(scratch " ENVIRONMENT TMPDIR=/dev/shm")
  endif()
endif()

set(listing_file "${SUITES_FILE}.json")
execute_process(COMMAND "${TEST_BINARY}" --gtest_list_tests "--gtest_output=json:${listing_file}"
                OUTPUT_QUIET RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_BINARY} could not list its tests (${result})")
endif()
file(READ "${listing_file}" listing)
file(REMOVE "${listing_file}")

# Entry name -> the suites it runs, in the order they are listed.
set(entries "")
string(JSON suite_count LENGTH "${listing}" testsuites)
math(EXPR last "${suite_count} - 1")
foreach(index RANGE ${last})
  string(JSON suite GET "${listing}" testsuites ${index} name)
  string(JSON file GET "${listing}" testsuites ${index} testsuite 0 file)
  get_filename_component(file "${file}" ABSOLUTE BASE_DIR "${BUILD_ROOT}")
  file(RELATIVE_PATH file "${TESTS_DIR}" "${file}")
  get_filename_component(entry "${file}" DIRECTORY)
  string(REPLACE "/" "_" entry "${entry}")
  set(cost "")
  set(timeout 300)
  foreach(long IN LISTS long_suites)
    if(long MATCHES "^(.+)=(.+)$" AND suite STREQUAL CMAKE_MATCH_1)
      set(entry "${suite}")
      set(cost "${CMAKE_MATCH_2}")
    endif()
  endforeach()
  if(suite MATCHES "${hang_guards}")
    set(entry "${suite}")
    set(timeout 60)
  endif()
  if(NOT DEFINED "suites_of_${entry}")
    list(APPEND entries "${entry}")
    set("cost_of_${entry}" "${cost}")
    set("timeout_of_${entry}" ${timeout})
  endif()
  list(APPEND "suites_of_${entry}" "${suite}.*")
endforeach()

set(text "")
foreach(entry IN LISTS entries)
  list(JOIN "suites_of_${entry}" ":" filter)
  set(properties "TIMEOUT ${timeout_of_${entry}} WORKING_DIRECTORY [=[${WORKING_DIRECTORY}]=]${scratch}")
  if(NOT "${cost_of_${entry}}" STREQUAL "")
    string(APPEND properties " COST ${cost_of_${entry}}")
  endif()
  string(APPEND text
    "add_test([=[${entry}]=] [=[${TEST_BINARY}]=] [=[--gtest_filter=${filter}]=])\n"
    "set_tests_properties([=[${entry}]=] PROPERTIES ${properties})\n")
endforeach()
file(WRITE "${SUITES_FILE}" "${text}")
