# One CTest test per GoogleTest suite: its cases run in one process, one after the other.
# Starting a test process (the sanitizers, the app library, Qt, the web engine, libmpv)
# costs far more CPU than most cases, so a process per case spent most of a test run
# starting processes. A suite still runs apart from every other suite, and ctest runs
# suites in parallel. Each process writes GoogleTest's XML report (per-case times) into
# <build>/test-xml, which scripts/test reads for the slowest cases.
#
# The suites are listed before each ctest run from the executable itself (cached until the
# executable changes), so adding a suite needs no CMake run.
function(lk_add_test_suites target label)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt)
  set(xml_dir ${CMAKE_BINARY_DIR}/test-xml)
  file(GENERATE OUTPUT ${script} CONTENT "
set(exe \"$<TARGET_FILE:${target}>\")
set(list_file \"${list_file}\")
if(NOT EXISTS \"\${exe}\")
  add_test(\"${target}_NOT_BUILT\" \"\${exe}\")
  return()
endif()
if(NOT EXISTS \"\${list_file}\" OR \"\${exe}\" IS_NEWER_THAN \"\${list_file}\")
  execute_process(COMMAND \"\${exe}\" --gtest_list_tests --gtest_also_run_disabled_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0)
    add_test(\"${target}_CANNOT_LIST_TESTS\" \"\${exe}\" --gtest_list_tests)
    return()
  endif()
  file(WRITE \"\${list_file}\" \"\${listing}\")
endif()
file(STRINGS \"\${list_file}\" lines)
foreach(line IN LISTS lines)
  # Suites start in the first column (\"Suite.\", maybe followed by a comment).
  if(line MATCHES \"^([^ #][^ ]*)\\\\.\")
    set(suite \"\${CMAKE_MATCH_1}\")
    string(REPLACE \"/\" \"_\" xml_name \"\${suite}\")
    add_test(\"\${suite}\" \"\${exe}\" \"--gtest_filter=\${suite}.*\" --gtest_also_run_disabled_tests
      \"--gtest_output=xml:${xml_dir}/\${xml_name}.xml\")
    set_tests_properties(\"\${suite}\" PROPERTIES LABELS ${label} WORKING_DIRECTORY \"${CMAKE_BINARY_DIR}/tests\")
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
