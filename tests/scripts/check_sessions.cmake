# Runs the two scripted sessions headless on one fresh data folder and checks their traces:
# the custom events of each session in order, each reaching both analytics back ends with
# GameAnalytics first, no script line missing its target, no error in the log, and the stored
# coins, general state and progress in the closing preferences dump.
#   cmake -DTUMBLIX=<program> -DFIRST=<script> -DSECOND=<script> -DWORK=<scratch folder>
#         [-DRESOURCES=<resources folder>] [-DFALLBACK_RESOURCES=<folder>] -P check_sessions.cmake
cmake_minimum_required(VERSION 3.20)

foreach(var TUMBLIX FIRST SECOND WORK)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "check_sessions: -D${var}=... is missing")
    endif()
endforeach()

set(resourceArgs "")
if(DEFINED RESOURCES)
    set(resourceArgs --resources "${RESOURCES}")
    set(levelFile "${RESOURCES}/Json/Levels.json")
else()
    get_filename_component(binDir "${TUMBLIX}" DIRECTORY)
    set(levelFile "${binDir}/resources/Json/Levels.json")
endif()
# Without the shipped level file the sessions play the fallback resources (a small level file
# of the same first levels), so the start-up, the ads and the controls are still checked; with
# neither there is nothing to play (reported as skipped).
if(NOT EXISTS "${levelFile}" AND DEFINED FALLBACK_RESOURCES
   AND EXISTS "${FALLBACK_RESOURCES}/Json/Levels.json")
    message(STATUS "check_sessions: no level file ${levelFile}; playing ${FALLBACK_RESOURCES}")
    set(resourceArgs --resources "${FALLBACK_RESOURCES}")
    set(levelFile "${FALLBACK_RESOURCES}/Json/Levels.json")
endif()
if(NOT EXISTS "${levelFile}")
    message(STATUS "check_sessions skipped: no level file ${levelFile}")
    return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Runs one session; sets `events` (custom event names in order), `prefs_<key>` for every
# stored key, and fails on a script note, an error line or a back-end mismatch.
function(run_session name script)
    execute_process(
        COMMAND "${TUMBLIX}" --headless --seed 1 --data-dir "${WORK}/data" --script "${script}"
                --trace "${WORK}/${name}.jsonl" ${resourceArgs}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output
        TIMEOUT 300)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the ${name} session ended with status ${status}:\n${output}")
    endif()
    file(STRINGS "${WORK}/${name}.jsonl" lines)
    set(names "")
    set(pending "")
    foreach(line IN LISTS lines)
        string(JSON type ERROR_VARIABLE noType GET "${line}" type)
        if(type STREQUAL "script")
            message(FATAL_ERROR "${name} session: a script line did not reach the game: ${line}")
        elseif(type STREQUAL "log")
            string(JSON level GET "${line}" level)
            if(level STREQUAL "error")
                message(FATAL_ERROR "${name} session: an error was logged: ${line}")
            endif()
        elseif(type STREQUAL "analytics")
            string(JSON backend GET "${line}" backend)
            string(JSON call GET "${line}" call)
            string(JSON event GET "${line}" name)
            # A custom event is a GameAnalytics design event followed at once by the Facebook
            # app event of the same name.
            if(backend STREQUAL "GameAnalytics" AND call STREQUAL "design")
                if(NOT pending STREQUAL "")
                    message(FATAL_ERROR "${name} session: ${pending} never reached Facebook")
                endif()
                set(pending "${event}")
            elseif(backend STREQUAL "Facebook" AND call STREQUAL "appEvent")
                if(NOT event STREQUAL pending)
                    message(FATAL_ERROR "${name} session: Facebook got ${event} without "
                                        "GameAnalytics first (waiting: '${pending}')")
                endif()
                list(APPEND names "${event}")
                set(pending "")
            endif()
        elseif(type STREQUAL "prefs")
            string(JSON key GET "${line}" key)
            string(JSON value GET "${line}" value)
            set(prefs_${key} "${value}" PARENT_SCOPE)
        endif()
    endforeach()
    if(NOT pending STREQUAL "")
        message(FATAL_ERROR "${name} session: ${pending} never reached Facebook")
    endif()
    set(events "${names}" PARENT_SCOPE)
endfunction()

function(expect_events name)
    set(expected ${ARGN})
    if(NOT events STREQUAL expected)
        string(REPLACE ";" ", " got "${events}")
        string(REPLACE ";" ", " want "${expected}")
        message(FATAL_ERROR "${name} session: custom events\n  got:      ${got}\n  expected: ${want}")
    endif()
endfunction()

function(expect_json name key path value)
    string(JSON got ERROR_VARIABLE missing GET "${prefs_${key}}" ${path})
    if(missing OR NOT got STREQUAL value)
        message(FATAL_ERROR "${name} session: ${key}.${path} is '${got}', expected '${value}': "
                            "${prefs_${key}}")
    endif()
endfunction()

function(expect_pref name key value)
    if(NOT "${prefs_${key}}" STREQUAL "${value}")
        message(FATAL_ERROR "${name} session: ${key} is '${prefs_${key}}', expected '${value}'")
    endif()
endfunction()

run_session(first "${FIRST}")
expect_events(first AppDownloadSource LoadingCompleted LevelStarted_1 LevelCompleted_1
              LevelCompleted_Start)
expect_pref(first Inventory_Coin 100)
expect_json(first CommonData sessionCount 1)
expect_json(first CommonData isFirstInstall ON)
expect_json(first LevelData currentLevel 2)

run_session(second "${SECOND}")
expect_events(second LoadingCompleted LevelStarted_2 InGame_Restart LevelCompleted_2
              InterstitialAd_Show LevelStarted_2 InGame_SolveLevel RewardedVideoAd_Show
              LevelStarted_2 LevelCompleted_2 LevelCompleted_Start)
expect_pref(second Inventory_Coin 100)
expect_json(second CommonData sessionCount 2)
expect_json(second LevelData currentLevel 3)
# Each win adds a point to the bonus meter of cycle 0.
expect_json(second BonusData bonusPoint 2)
expect_json(second BonusData bonusId 0)
message(STATUS "both sessions: events in order, coins 100, sessions 2, current level 3")
