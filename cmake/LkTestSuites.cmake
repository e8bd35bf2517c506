# One CTest test per GoogleTest suite: its cases run in one process, one after the other.
# Starting a test process (the sanitizers, the app library, Qt, the web engine, libmpv)
# costs far more CPU than most cases, so a process per case spent most of a test run
# starting processes. A suite still runs apart from every other suite, and ctest runs
# suites in parallel. Each process writes GoogleTest's XML report (per-case times) into
# <build>/test-xml, which scripts/test reads for the slowest cases.
#
# An executable holds the tests of one area of every kind, so each suite is labelled by the
# file that defines it: *_ui_test.cpp -> ui, *_e2e_test.cpp -> e2e, other *_test.cpp -> unit.
# The suites and their files are listed before each ctest run from the executable itself
# (GoogleTest's JSON listing, kept until the executable changes), so adding a suite needs no
# CMake run.
function(lk_add_test_suites target)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt)
  set(json_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.json)
  set(xml_dir ${CMAKE_BINARY_DIR}/test-xml)
  file(GENERATE OUTPUT ${script} CONTENT "
set(exe \"$<TARGET_FILE:${target}>\")
set(list_file \"${list_file}\")
set(json_file \"${json_file}\")
if(NOT EXISTS \"\${exe}\")
  add_test(\"${target}_NOT_BUILT\" \"\${exe}\")
  return()
endif()
if(NOT EXISTS \"\${list_file}\" OR \"\${exe}\" IS_NEWER_THAN \"\${list_file}\")
  file(REMOVE \"\${json_file}\")
  execute_process(COMMAND \"\${exe}\" --gtest_list_tests --gtest_also_run_disabled_tests
    \"--gtest_output=json:\${json_file}\"
    OUTPUT_QUIET RESULT_VARIABLE rc TIMEOUT 60)
  if(NOT rc EQUAL 0 OR NOT EXISTS \"\${json_file}\")
    add_test(\"${target}_CANNOT_LIST_TESTS\" \"\${exe}\" --gtest_list_tests)
    return()
  endif()
  file(READ \"\${json_file}\" listing)
  string(JSON count LENGTH \"\${listing}\" testsuites)
  set(lines \"\")
  if(count GREATER 0)
    math(EXPR last \"\${count} - 1\")
    foreach(i RANGE \${last})
      string(JSON suite GET \"\${listing}\" testsuites \${i} name)
      string(JSON file GET \"\${listing}\" testsuites \${i} testsuite 0 file)
      if(file MATCHES \"_ui_test\\\\.cpp$\")
        set(label ui)
      elseif(file MATCHES \"_e2e_test\\\\.cpp$\")
        set(label e2e)
      else()
        set(label unit)
      endif()
      string(APPEND lines \"\${suite} \${label}\\n\")
    endforeach()
  endif()
  file(WRITE \"\${list_file}\" \"\${lines}\")
endif()
file(STRINGS \"\${list_file}\" lines)
foreach(line IN LISTS lines)
  string(REPLACE \" \" \";\" fields \"\${line}\")
  list(GET fields 0 suite)
  list(GET fields 1 label)
  string(REPLACE \"/\" \"_\" xml_name \"\${suite}\")
  add_test(\"\${suite}\" \"\${exe}\" \"--gtest_filter=\${suite}.*\" --gtest_also_run_disabled_tests
    \"--gtest_output=xml:${xml_dir}/\${xml_name}.xml\")
  set_tests_properties(\"\${suite}\" PROPERTIES LABELS \${label} WORKING_DIRECTORY \"${CMAKE_BINARY_DIR}/tests\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
