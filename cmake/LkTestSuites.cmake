# One CTest test per test file: the cases of its GoogleTest suites run in one process, one
# after the other. Starting a test process (the sanitizers, the app library, Qt, the web
# engine, libmpv) costs about a second of CPU, more than most cases, so a process per case
# (and later per suite) spent much of a test run starting processes. A file's suites still
# run apart from every other file's, and ctest runs files in parallel; the test is named by
# the file's suites ("RouterTest" or "ReadingPageUiTest+Sizes/ReadingPageUiTest"). Each
# process writes GoogleTest's XML report (per-case times) into <build>/test-xml, which
# scripts/test reads for the slowest cases.
#
# An executable holds the tests of one area of every kind, so each test is labelled by its
# file: *_ui_test.cpp -> ui, *_e2e_test.cpp -> e2e, other *_test.cpp -> unit. The suites and
# their files are listed before each ctest run from the executable itself (GoogleTest's JSON
# listing, kept until the executable changes), so adding a suite needs no CMake run.
function(lk_add_test_suites target)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.txt)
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
  set(files \"\")
  if(count GREATER 0)
    math(EXPR last \"\${count} - 1\")
    foreach(i RANGE \${last})
      string(JSON suite GET \"\${listing}\" testsuites \${i} name)
      string(JSON file GET \"\${listing}\" testsuites \${i} testsuite 0 file)
      string(MAKE_C_IDENTIFIER \"\${file}\" key)
      if(NOT DEFINED suites_\${key})
        list(APPEND files \"\${file}\")
      endif()
      list(APPEND suites_\${key} \"\${suite}\")
    endforeach()
  endif()
  set(lines \"\")
  foreach(file IN LISTS files)
    if(file MATCHES \"_ui_test\\\\.cpp$\")
      set(label ui)
    elseif(file MATCHES \"_e2e_test\\\\.cpp$\")
      set(label e2e)
    else()
      set(label unit)
    endif()
    string(MAKE_C_IDENTIFIER \"\${file}\" key)
    list(JOIN suites_\${key} \"+\" suites)
    string(APPEND lines \"\${suites} \${label}\\n\")
  endforeach()
  file(WRITE \"\${list_file}\" \"\${lines}\")
endif()
file(STRINGS \"\${list_file}\" lines)
foreach(line IN LISTS lines)
  string(REPLACE \" \" \";\" fields \"\${line}\")
  list(GET fields 0 name)
  list(GET fields 1 label)
  string(REPLACE \"+\" \".*:\" filter \"\${name}.*\")
  string(REGEX REPLACE \"[/+]\" \"_\" xml_name \"\${name}\")
  add_test(\"\${name}\" \"\${exe}\" \"--gtest_filter=\${filter}\" --gtest_also_run_disabled_tests
    \"--gtest_output=xml:${xml_dir}/\${xml_name}.xml\")
  set_tests_properties(\"\${name}\" PROPERTIES LABELS \${label} WORKING_DIRECTORY \"${CMAKE_BINARY_DIR}/tests\")
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
endfunction()
