# Resume after the system ends the app: level 1 won, then on level 2 two moves and a trip to the
# background, where the run is killed with SIGKILL; the next start shows the same board and
# move count and counts on from there.
#   cmake -DTUMBLIX=<program> -DSCRIPTS=<tests/scripts> -DWORK=<scratch folder> -P check_resume.cmake
include("${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake")
require_vars(check_resume TUMBLIX SCRIPTS WORK)
find_level_file(check_resume)
find_program(TIMEOUT_TOOL timeout REQUIRED)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${TUMBLIX}" --headless --data-dir "${WORK}/data"
                        --script "${SCRIPTS}/level1_taps.txt"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "winning level 1 ended with status ${status}:\n${output}")
endif()
# Shown by CTest only when a later check fails: the game's log, with its seed.
message(STATUS "winning level 1 printed:\n${output}")
# The second run waits in the background until it is killed.
execute_process(COMMAND "${TIMEOUT_TOOL}" -s KILL 4 "${TUMBLIX}" --headless --data-dir "${WORK}/data"
                        --script "${SCRIPTS}/resume_before_kill.txt"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE output)
if(NOT status EQUAL 137 AND NOT status STREQUAL "Subprocess killed")
    message(FATAL_ERROR "the run to be killed ended by itself with status ${status}:\n${output}")
endif()
# Shown by CTest only when a later check fails: the game's log, with its seed.
message(STATUS "the run to be killed printed:\n${output}")
execute_process(COMMAND "${TUMBLIX}" --headless --data-dir "${WORK}/data"
                        --script "${SCRIPTS}/resume_after_kill.txt" --trace "${WORK}/trace.jsonl"
                WORKING_DIRECTORY "${WORK}"
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the start after the kill ended with status ${status}:\n${output}")
endif()
# Shown by CTest only when a later check fails: the game's log, with its seed.
message(STATUS "the start after the kill printed:\n${output}")

file(STRINGS "${WORK}/trace.jsonl" lines)
set(board "")
foreach(line IN LISTS lines)
    string(JSON type GET "${line}" type)
    if(type STREQUAL "script")
        message(FATAL_ERROR "a script line did not reach the game: ${line}")
    elseif(type STREQUAL "log")
        string(JSON text GET "${line}" text)
        if(text MATCHES "stored board")
            message(FATAL_ERROR "the stored board was not taken: ${text}")
        endif()
    elseif(type STREQUAL "prefs")
        string(JSON key GET "${line}" key)
        if(key STREQUAL "ResumeBoard")
            string(JSON board GET "${line}" value)
        endif()
    endif()
endforeach()
if(board STREQUAL "")
    message(FATAL_ERROR "no board is stored after the resumed attempt")
endif()
# Two moves of the killed run and one of this one, with all three in the undo history.
string(JSON level GET "${board}" levelId)
string(JSON moves GET "${board}" moveCount)
string(JSON history LENGTH "${board}" lastMoveList)
string(JSON firstSource GET "${board}" lastMoveList 0 sourceTube)
string(JSON firstTarget GET "${board}" lastMoveList 0 targetTube)
if(NOT level EQUAL 2 OR NOT moves EQUAL 3 OR NOT history EQUAL 3 OR NOT firstSource EQUAL 1
   OR NOT firstTarget EQUAL 3)
    message(FATAL_ERROR "the resumed attempt is not the killed one continued: ${board}")
endif()
message(STATUS "board after the resumed attempt: ${board}")
