# cmake -DEXE=<test executable> -DJSON=<file> -P lk-list-tests.cmake
# Writes GoogleTest's JSON listing of a test executable for its ctest script
# (cmake/LkTestSuites.cmake): run by the build, and included by that script where the build
# has not listed the executable. On any failure it leaves no file, which the ctest script
# turns into a failing test.
file(REMOVE "${JSON}")
execute_process(COMMAND "${EXE}" --gtest_list_tests --gtest_also_run_disabled_tests
  "--gtest_output=json:${JSON}"
  OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  file(REMOVE "${JSON}")
endif()
