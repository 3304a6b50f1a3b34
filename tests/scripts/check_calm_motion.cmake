# Plays the same level twice headless on fresh data folders, once with the reduce-motion switch
# left on and once with it pressed off again, and checks that both runs give the game the same
# things: every trace line from the settings' closing on (sounds, analytics, logs, in order and
# at the same frame counted from that closing; reminders without their wall-clock fire time) and
# the same stored preferences apart from the switch itself and the random local player id. Then
# checks the switch was stored both ways.
#   cmake -DTUMBLIX=<program> -DSCRIPTS=<tests/scripts> -DWORK=<scratch folder>
#         [-DRESOURCES=<resources folder>] -P check_calm_motion.cmake
include("${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake")
require_vars(check_calm_motion TUMBLIX SCRIPTS WORK)
find_level_file(check_calm_motion)

# Seconds with up to three decimals ("6.25") as a whole number of milliseconds.
function(to_ms seconds out)
    string(FIND "${seconds}" "." dot)
    if(dot EQUAL -1)
        set(whole "${seconds}")
        set(part "000")
    else()
        string(SUBSTRING "${seconds}" 0 ${dot} whole)
        math(EXPR start "${dot} + 1")
        string(SUBSTRING "${seconds}" ${start} -1 part)
        string(APPEND part "000")
        string(SUBSTRING "${part}" 0 3 part)
    endif()
    math(EXPR ms "${whole} * 1000 + 1${part} - 1000")
    set(${out} ${ms} PARENT_SCOPE)
endfunction()

# Runs one script and sets <mode>_events (lines after the settings close, with the frame
# counted from it instead of "t") and <mode>_prefs (the closing dump) in the caller.
function(play mode)
    set(dir "${WORK}/${mode}")
    file(REMOVE_RECURSE "${dir}")
    file(MAKE_DIRECTORY "${dir}")
    execute_process(
        COMMAND "${TUMBLIX}" --headless --seed 7 --data-dir "${dir}/data"
                --script "${SCRIPTS}/calm_motion_${mode}.txt" --trace "${dir}/trace.jsonl"
                ${resourceArgs}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output
        TIMEOUT 300)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "the ${mode} run ended with status ${status}:\n${output}")
    endif()
    # Shown by CTest only when a later check fails: the game's log, with its seed.
    message(STATUS "the ${mode} run printed:\n${output}")
    file(STRINGS "${dir}/trace.jsonl" lines)
    set(origin "")
    set(seen "")
    set(stored "")
    foreach(line IN LISTS lines)
        string(JSON type ERROR_VARIABLE noType GET "${line}" type)
        if(type STREQUAL "script")
            message(FATAL_ERROR "a script line did not reach the game (${mode}): ${line}")
        elseif(type STREQUAL "prefs")
            string(JSON key GET "${line}" key)
            if(NOT key STREQUAL "ReduceMotion" AND NOT key STREQUAL "PlayFabId")
                list(APPEND stored "${line}")
            endif()
            continue()
        endif()
        string(JSON t ERROR_VARIABLE noTime GET "${line}" t)
        if(noTime)
            continue()
        endif()
        if(origin STREQUAL "")
            string(JSON clip ERROR_VARIABLE noClip GET "${line}" clip)
            if(NOT clip STREQUAL "PopUpClose")
                continue()
            endif()
            to_ms("${t}" origin)
        endif()
        to_ms("${t}" ms)
        # Frames of 1/60 s since the closing, rounded to the nearest.
        math(EXPR frame "((${ms} - ${origin}) * 60 + 500) / 1000")
        string(JSON rest REMOVE "${line}" t)
        # A reminder's fire time is the wall clock's now plus its delay: it moves with the second
        # each run ends in, not with the play.
        string(JSON fireTime ERROR_VARIABLE noFireTime GET "${rest}" fireTime)
        if(NOT noFireTime)
            string(JSON rest REMOVE "${rest}" fireTime)
        endif()
        list(APPEND seen "${frame} ${rest}")
    endforeach()
    if(origin STREQUAL "")
        message(FATAL_ERROR "the ${mode} run never closed the settings pop-up:\n${output}")
    endif()
    set(${mode}_events "${seen}" PARENT_SCOPE)
    set(${mode}_prefs "${stored}" PARENT_SCOPE)
    file(STRINGS "${dir}/trace.jsonl" switch REGEX "\"key\":\"ReduceMotion\"")
    set(${mode}_switch "${switch}" PARENT_SCOPE)
endfunction()

play(on)
play(off)

if(NOT on_switch MATCHES "\"value\":1" OR NOT off_switch MATCHES "\"value\":0")
    message(FATAL_ERROR "the switch was not stored as pressed: on ${on_switch}, off ${off_switch}")
endif()
list(LENGTH on_events count)
if(count LESS 10)
    message(FATAL_ERROR "too little happened after the settings closed: ${on_events}")
endif()
foreach(pair IN ITEMS "events" "prefs")
    if(NOT on_${pair} STREQUAL off_${pair})
        string(REPLACE ";" "\n" a "${on_${pair}}")
        string(REPLACE ";" "\n" b "${off_${pair}}")
        message(FATAL_ERROR "the ${pair} differ with reduced motion:\n--- on\n${a}\n--- off\n${b}")
    endif()
endforeach()
foreach(needed IN ITEMS "LevelCompleted_1" "LevelStarted_2" "Buzz" "InGame_UndoMove")
    if(NOT on_events MATCHES "${needed}")
        message(FATAL_ERROR "the play never reached ${needed}: ${on_events}")
    endif()
endforeach()
message(STATUS "check_calm_motion: ${count} trace lines and the stored progress alike both ways")
