# cmake -DPROGRAM=... -DOUT=... [-DSPLIT=regex] -P ListTestSuites.cmake
#
# Writes OUT, a CTest include file with one entry per GoogleTest suite of PROGRAM (one per test
# for the suites matching SPLIT) and the list of the entries' names in <program>_TESTS.
# See TestSuites.cmake.
get_filename_component(program_name "${PROGRAM}" NAME_WE)
get_filename_component(work_dir "${OUT}" DIRECTORY)
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE listing_error RESULT_VARIABLE rc
                TIMEOUT 120)
if(NOT rc EQUAL 0)
    # A program that cannot list its tests fails in the run, with what it said.
    string(REPLACE "]==]" "] ==]" listing_error "${listing_error}")
    file(WRITE "${OUT}"
         "add_test(${program_name}_LIST_FAILED ${CMAKE_COMMAND} -E echo [==[${program_name} "
         "--gtest_list_tests exited with ${rc}: ${listing_error}]==])\n"
         "set_tests_properties(${program_name}_LIST_FAILED PROPERTIES WILL_FAIL TRUE)\n"
         "set(${program_name}_TESTS ${program_name}_LIST_FAILED)\n")
    return()
endif()

# The listing: a suite line "Suite." (with "  # TypeParam = ..." after it for typed suites), then
# its tests indented by two spaces (with "  # GetParam() = ..." after parameterised ones).
string(REPLACE "\n" ";" lines "${listing}")
set(names)
set(body "")
set(suite "")
set(split_suite FALSE)
foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*" "" line "${line}")
    if(line STREQUAL "")
        continue()
    endif()
    if(line MATCHES "^[A-Za-z_][A-Za-z0-9_/]*[.]$")
        string(REGEX REPLACE "\\.$" "" suite "${line}")
        set(split_suite FALSE)
        if(NOT SPLIT STREQUAL "" AND suite MATCHES "${SPLIT}")
            set(split_suite TRUE)
        endif()
        if(NOT split_suite AND NOT suite MATCHES "^DISABLED_")
            set(name "${suite}.*")
            list(APPEND names "${name}")
            string(APPEND body "add_test([==[${name}]==] [==[${PROGRAM}]==] "
                               "[==[--gtest_filter=${suite}.*]==] --gtest_brief=1)\n")
        endif()
    elseif(line MATCHES "^  " AND split_suite)
        string(STRIP "${line}" test)
        if(NOT test MATCHES "^DISABLED_")
            set(name "${suite}.${test}")
            list(APPEND names "${name}")
            string(APPEND body "add_test([==[${name}]==] [==[${PROGRAM}]==] "
                               "[==[--gtest_filter=${name}]==] --gtest_brief=1)\n")
        endif()
    endif()
endforeach()
foreach(name IN LISTS names)
    string(APPEND body "set_tests_properties([==[${name}]==] PROPERTIES "
                       "WORKING_DIRECTORY [==[${work_dir}]==] LABELS ${program_name})\n")
endforeach()
string(REPLACE ";" "]==] [==[" quoted "${names}")
string(APPEND body "set(${program_name}_TESTS [==[${quoted}]==])\n")
file(WRITE "${OUT}" "${body}")
