# CTest tests of a test executable. Starting a test process (the sanitizers, the app library,
# Qt, the web engine, libmpv) costs about a second of CPU, more than most unit cases, so a
# process per case, suite or file spent much of a test run starting processes. Hence:
# - every unit test file of an area runs in one process, the test "<area>.unit" (e.g.
#   "features_search.unit" for tests/features/search; "core.unit" for tests/core), the area
#   read off the file's path, whichever executable holds it;
# - each UI or end-to-end file runs in a process of its own, named by the area and the
#   file's suites ("features_reading.ReadingPageUiTest+Sizes/ReadingPageUiTest"): these are
#   the slow ones, and ctest runs them in parallel with the rest.
# Each process writes GoogleTest's XML report (per-case times) into <build>/test-xml, which
# scripts/test reads for the slowest cases. Each test's COST (its cases, a UI or end-to-end
# case counting ten) makes a first run, which has no timings yet, start the long ones first.
#
# Each file is labelled by its name: *_ui_test.cpp -> ui, *_e2e_test.cpp -> e2e, other
# *_test.cpp -> unit. The suites and their files are listed before each ctest run from the
# executable itself (GoogleTest's JSON listing, kept until the executable changes), so adding a
# suite needs no CMake run. The build writes that listing beside its other steps
# (cmake/lk-list-tests.cmake); ctest lists an executable itself, one after another, only where
# the build has not (a target built alone).
function(lk_add_test_suites target)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_ctest.txt)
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
  if(NOT EXISTS \"\${json_file}\" OR \"\${exe}\" IS_NEWER_THAN \"\${json_file}\")
    set(EXE \"\${exe}\")
    set(JSON \"\${json_file}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/lk-list-tests.cmake\")
    if(NOT EXISTS \"\${json_file}\")
      add_test(\"${target}_CANNOT_LIST_TESTS\" \"\${exe}\" --gtest_list_tests)
      return()
    endif()
  endif()
  file(READ \"\${json_file}\" listing)
  string(JSON count LENGTH \"\${listing}\" testsuites)
  set(files \"\")
  if(count GREATER 0)
    math(EXPR last \"\${count} - 1\")
    foreach(i RANGE \${last})
      string(JSON suite GET \"\${listing}\" testsuites \${i} name)
      string(JSON file GET \"\${listing}\" testsuites \${i} testsuite 0 file)
      string(JSON cases GET \"\${listing}\" testsuites \${i} tests)
      string(MAKE_C_IDENTIFIER \"\${file}\" key)
      if(NOT DEFINED suites_\${key})
        list(APPEND files \"\${file}\")
        set(cases_\${key} 0)
      endif()
      list(APPEND suites_\${key} \"\${suite}\")
      math(EXPR cases_\${key} \"\${cases_\${key}} + \${cases}\")
    endforeach()
  endif()
  # Lines of \"<name> <label> <cost> <suite>+<suite>...\".
  set(lines \"\")
  set(unit_lines \"\")
  set(areas \"\")
  foreach(file IN LISTS files)
    string(MAKE_C_IDENTIFIER \"\${file}\" key)
    # The area: tests/features/<feature>/... gives features_<feature>, tests/<folder>/... the
    # folder. A unity batch names the file relative to the build folder.
    get_filename_component(path \"\${file}\" ABSOLUTE BASE_DIR \"${CMAKE_BINARY_DIR}\")
    file(RELATIVE_PATH rel \"${PROJECT_SOURCE_DIR}/tests\" \"\${path}\")
    string(REPLACE \"/\" \";\" parts \"\${rel}\")
    list(LENGTH parts depth)
    list(GET parts 0 area)
    if(area STREQUAL \"features\" AND depth GREATER 2)
      list(GET parts 1 feature)
      set(area \"features_\${feature}\")
    elseif(depth LESS 2)
      set(area \"top\")
    endif()
    if(file MATCHES \"_(ui|e2e)_test\\\\.cpp$\")
      list(JOIN suites_\${key} \"+\" suites)
      math(EXPR cost \"\${cases_\${key}} * 10\")
      string(APPEND lines \"\${area}.\${suites} \${CMAKE_MATCH_1} \${cost} \${suites}\\n\")
    else()
      if(NOT DEFINED unit_cases_\${area})
        list(APPEND areas \${area})
        set(unit_cases_\${area} 0)
      endif()
      list(APPEND unit_suites_\${area} \${suites_\${key}})
      math(EXPR unit_cases_\${area} \"\${unit_cases_\${area}} + \${cases_\${key}}\")
    endif()
  endforeach()
  foreach(area IN LISTS areas)
    list(JOIN unit_suites_\${area} \"+\" suites)
    string(APPEND unit_lines \"\${area}.unit unit \${unit_cases_\${area}} \${suites}\\n\")
  endforeach()
  string(PREPEND lines \"\${unit_lines}\")
  file(WRITE \"\${list_file}\" \"\${lines}\")
endif()
file(STRINGS \"\${list_file}\" lines)
foreach(line IN LISTS lines)
  string(REPLACE \" \" \";\" fields \"\${line}\")
  list(GET fields 0 name)
  list(GET fields 1 label)
  list(GET fields 2 cost)
  list(GET fields 3 suites)
  string(REPLACE \"+\" \".*:\" filter \"\${suites}.*\")
  string(REGEX REPLACE \"[/+.]\" \"_\" xml_name \"\${name}\")
  add_test(\"\${name}\" \"\${exe}\" \"--gtest_filter=\${filter}\" --gtest_also_run_disabled_tests
    \"--gtest_output=xml:${xml_dir}/\${xml_name}.xml\")
  set_tests_properties(\"\${name}\" PROPERTIES LABELS \${label} COST \${cost}
    WORKING_DIRECTORY \"${CMAKE_BINARY_DIR}/tests\")
  # A UI or end-to-end file may take 40 s a case on a busy machine (its cost is ten a case); the
  # preset's time limit, for the others, is 300 s.
  if(NOT label STREQUAL \"unit\" AND cost GREATER 75)
    math(EXPR timeout \"\${cost} * 4\")
    set_tests_properties(\"\${name}\" PROPERTIES TIMEOUT \${timeout})
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
  add_custom_command(OUTPUT ${json_file}
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:${target}> -DJSON=${json_file}
      -P ${PROJECT_SOURCE_DIR}/cmake/lk-list-tests.cmake
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/lk-list-tests.cmake
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    COMMENT "Listing the tests of ${target}" VERBATIM)
  add_custom_target(${target}_listing ALL DEPENDS ${json_file})
endfunction()
