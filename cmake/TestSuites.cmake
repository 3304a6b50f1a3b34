# tumblix_add_test_suites(TARGET [SPLIT regex...] [HEAVY regex...] [ENVIRONMENT var=value...])
#
# Registers a GoogleTest program with CTest one entry per test suite ("Suite.*"), each run in a
# process of its own with --gtest_filter: a process per test would start the program (and its
# static set-up) once for every test, which in the sanitizer build costs more than the tests.
# Suites whose name matches a SPLIT regex are registered one entry per test ("Suite.Test"), so
# that their slow tests spread over the cores. Entries whose name matches a HEAVY regex get a
# high COST, so that a run without earlier timings starts them first and no core idles at its end.
#
# The list comes from the program itself (--gtest_list_tests), written after every link by
# ListTestSuites.cmake; the names carry no parameter values, so they are the same from one build
# to the next and CTest's record of past timings applies.
function(tumblix_add_test_suites target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SPLIT;HEAVY;ENVIRONMENT")
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
    string(REPLACE ";" "|" split "${arg_SPLIT}")
    add_custom_command(
        TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DOUT=${list_file}
                "-DSPLIT=${split}" -P "${CMAKE_SOURCE_DIR}/cmake/ListTestSuites.cmake"
        BYPRODUCTS "${list_file}"
        VERBATIM)
    # Read by CTest when it starts: the entries, then their properties. The environment list is
    # written as one bracketed string so that CTest sets every variable, not only the first.
    file(WRITE "${include_file}"
         "if(EXISTS [==[${list_file}]==])\n"
         "  include([==[${list_file}]==])\n"
         "else()\n"
         "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
         "  set(${target}_TESTS)\n"
         "endif()\n"
         "foreach(_t IN LISTS ${target}_TESTS)\n"
         "  set_tests_properties(\"\${_t}\" PROPERTIES ENVIRONMENT [==[${arg_ENVIRONMENT}]==])\n"
         "endforeach()\n")
    foreach(heavy ${arg_HEAVY})
        file(APPEND "${include_file}"
             "foreach(_t IN LISTS ${target}_TESTS)\n"
             "  if(_t MATCHES [==[${heavy}]==])\n"
             "    set_tests_properties(\"\${_t}\" PROPERTIES COST 1000)\n"
             "  endif()\n"
             "endforeach()\n")
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
