# Plays levels 1 to 9 in one headless session on a fresh data folder. The drag lines come from
# the installed level file's stored solutions (each move from/to tube id is `drag FROM TO`), so
# the run follows whatever levels the file holds. After each win it waits for the level-completed
# pop-up and clicks NextButton; the rating prompt after the 5th win is closed with CloseButton,
# the bonus pop-up after the 8th is answered with ClaimButton, and interstitials (levels 4, 6
# and 8) with `ad close`. Then the trace's preferences dump is checked.
#   cmake -DTUMBLIX=<program> -DWORK=<scratch folder> [-DRESOURCES=<folder>] -P check_nine_levels.cmake
cmake_minimum_required(VERSION 3.20)

include("${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake")
require_vars(check_nine_levels TUMBLIX WORK)
find_level_file(check_nine_levels)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The game's own interstitial rules are checked here, without the ad service's frequency cap.
include("${CMAKE_CURRENT_LIST_DIR}/uncapped_resources.cmake")
uncapped_resources("${levelFile}" "${WORK}" resourceArgs)
file(READ "${levelFile}" levels)

# Seconds given to each stage; generous next to the entrance (balls drop in), a ball's move, the
# win routine (0.5 s + 0.1 s per tube) and the pop-up's opening.
set(entranceWait 2.5)
set(moveWait 0.6)
set(winWait 3.5)
set(bonusWait 2.5)

set(script "# generated from ${levelFile}\nwait 2\n")
foreach(index RANGE 0 8)
    math(EXPR id "${index} + 1")
    string(JSON level GET "${levels}" ${index})
    string(JSON levelId GET "${level}" Id)
    if(NOT levelId EQUAL id)
        message(FATAL_ERROR "check_nine_levels: entry ${index} of ${levelFile} is level ${levelId}")
    endif()
    string(JSON moves LENGTH "${level}" SolveInfo)
    if(moves EQUAL 0)
        message(FATAL_ERROR "check_nine_levels: level ${id} has no stored solution")
    endif()
    string(APPEND script "# level ${id}: ${moves} moves\nwait ${entranceWait}\n")
    math(EXPR last "${moves} - 1")
    foreach(m RANGE 0 ${last})
        string(JSON from GET "${level}" SolveInfo ${m} sourceTube)
        string(JSON to GET "${level}" SolveInfo ${m} targetTube)
        string(APPEND script "drag ${from} ${to}\nwait ${moveWait}\n")
    endforeach()
    string(APPEND script "wait ${winWait}\n")
    if(id EQUAL 4 OR id EQUAL 6 OR id EQUAL 8)
        string(APPEND script "ad close\nwait 0.5\n")
    endif()
    if(id EQUAL 8)
        string(APPEND script "wait ${bonusWait}\nclick ClaimButton\nwait 0.5\n")
    endif()
    string(APPEND script "click NextButton\n")
    if(id EQUAL 5)
        string(APPEND script "wait 1\nclick CloseButton\nwait 0.5\nclick NextButton\n")
    endif()
endforeach()
string(APPEND script "wait 2\nquit\n")
file(WRITE "${WORK}/nine_levels.txt" "${script}")

execute_process(
    COMMAND "${TUMBLIX}" --headless --seed 1 --data-dir "${WORK}/data"
            --script "${WORK}/nine_levels.txt" --trace "${WORK}/trace.jsonl" ${resourceArgs}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    TIMEOUT 300)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the nine-level run ended with status ${status}:\n${output}")
endif()
# Shown by CTest only when a later check fails: the game's log, with its seed.
message(STATUS "the nine-level run printed:\n${output}")

# The click handlers of the bonus pop-up write their fixed trace line to the error log.
set(expectedErrors "ClaimButtonClicked")
file(STRINGS "${WORK}/trace.jsonl" lines)
set(starts 0)
foreach(line IN LISTS lines)
    string(JSON type ERROR_VARIABLE noType GET "${line}" type)
    if(type STREQUAL "script")
        message(FATAL_ERROR "nine levels: a script line did not reach the game: ${line}")
    elseif(type STREQUAL "log")
        string(JSON level GET "${line}" level)
        string(JSON text GET "${line}" text)
        if(level STREQUAL "error" AND NOT text IN_LIST expectedErrors)
            message(FATAL_ERROR "nine levels: an error was logged: ${line}")
        endif()
    elseif(type STREQUAL "analytics")
        string(JSON backend GET "${line}" backend)
        string(JSON event ERROR_VARIABLE noName GET "${line}" name)
        if(backend STREQUAL "Facebook" AND event STREQUAL "LevelCompleted_Start")
            math(EXPR starts "${starts} + 1")
        endif()
    elseif(type STREQUAL "prefs")
        string(JSON key GET "${line}" key)
        string(JSON value GET "${line}" value)
        set(prefs_${key} "${value}")
    endif()
endforeach()

function(expect_json key value)
    string(JSON got ERROR_VARIABLE missing GET "${prefs_${key}}" ${ARGN})
    string(REPLACE ";" "." path "${ARGN}")
    if(missing OR NOT got STREQUAL value)
        message(FATAL_ERROR "nine levels: ${key}.${path} is '${got}', expected '${value}': "
                            "${prefs_${key}}")
    endif()
endfunction()

if(NOT starts EQUAL 9)
    message(FATAL_ERROR "nine levels: the level-completed pop-up opened ${starts} times, not 9")
endif()
expect_json(LevelData 10 currentLevel)
foreach(id RANGE 1 9)
    expect_json(LevelData 1 levelDict ${id} playCount)
endforeach()
string(JSON played LENGTH "${prefs_LevelData}" levelDict)
expect_json(BonusData 1 bonusId)
expect_json(BonusData 1 bonusPoint)
expect_json(BonusData ON bonusDict 0)
string(JSON answers LENGTH "${prefs_BonusData}" bonusDict)
if(NOT answers EQUAL 1)
    message(FATAL_ERROR "nine levels: bonusDict holds ${answers} answers: ${prefs_BonusData}")
endif()
expect_json(CommonData 5 rateUsValue)
message(STATUS "nine levels: current level 10, nine levels played once, bonus cycle 1 "
               "{0: true}, rateUsValue 5")
