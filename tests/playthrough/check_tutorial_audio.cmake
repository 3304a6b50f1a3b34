# Two headless runs of level 1 on one fresh data folder. The first shows the tutorial and
# closes it with its second move; the second never shows it, wins the level and records the
# effects it played ("audio" trace lines: clip and volume) in order.
#   cmake -DTUMBLIX=<program> -DFIRST=<script> -DSECOND=<script> -DWORK=<scratch folder>
#         -P check_tutorial_audio.cmake
cmake_policy(SET CMP0054 NEW)
include("${CMAKE_CURRENT_LIST_DIR}/../scripts/script_checks.cmake")
require_vars(check_tutorial_audio TUMBLIX FIRST SECOND WORK)
find_level_file(check_tutorial_audio)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

function(run_session script trace)
    execute_process(
        COMMAND "${TUMBLIX}" --headless --data-dir "${WORK}/data" --seed 1 --script "${script}"
                --trace "${trace}"
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output
        TIMEOUT 300)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${script} ended with status ${status}:\n${output}")
    endif()
    # Shown by CTest only when a later check fails: the game's log, with its seed.
    message(STATUS "${script} printed:\n${output}")
endfunction()

# Reads a trace into: the GameAnalytics custom events, the audio lines ("clip@volume") and the
# stored CommonData.
function(read_trace trace eventsVar audioVar commonVar)
    file(STRINGS "${trace}" lines)
    set(events "")
    set(audio "")
    set(common "")
    foreach(line IN LISTS lines)
        string(JSON type ERROR_VARIABLE noType GET "${line}" type)
        if(type STREQUAL "script")
            message(FATAL_ERROR "a script line did not reach the game: ${line}")
        elseif(type STREQUAL "audio")
            string(JSON clip GET "${line}" clip)
            string(JSON volume GET "${line}" volume)
            list(APPEND audio "${clip}@${volume}")
        elseif(type STREQUAL "analytics")
            string(JSON backend GET "${line}" backend)
            string(JSON name GET "${line}" name)
            if(backend STREQUAL "GameAnalytics" AND name MATCHES "^Tutorial")
                list(APPEND events "${name}")
            endif()
        elseif(type STREQUAL "prefs")
            string(JSON key GET "${line}" key)
            if(key STREQUAL "CommonData")
                string(JSON common GET "${line}" value)
            endif()
        endif()
    endforeach()
    set(${eventsVar} "${events}" PARENT_SCOPE)
    set(${audioVar} "${audio}" PARENT_SCOPE)
    set(${commonVar} "${common}" PARENT_SCOPE)
endfunction()

function(tutorial_completed common resultVar)
    set(done FALSE)
    string(JSON count ERROR_VARIABLE noList LENGTH "${common}" tutorialInfoList)
    if(NOT noList AND count GREATER 0)
        string(JSON type GET "${common}" tutorialInfoList 0 tutorialType)
        string(JSON completed GET "${common}" tutorialInfoList 0 isCompleted)
        if(type EQUAL 0 AND completed)
            set(done TRUE)
        endif()
    endif()
    set(${resultVar} ${done} PARENT_SCOPE)
endfunction()

run_session("${FIRST}" "${WORK}/first.jsonl")
read_trace("${WORK}/first.jsonl" events audio common)
if(NOT events STREQUAL "TutorialStarted_Starter;TutorialFinished_Starter")
    message(FATAL_ERROR "first run: expected the tutorial to start and finish, got '${events}'")
endif()
tutorial_completed("${common}" done)
if(NOT done)
    message(FATAL_ERROR "first run: the tutorial is not stored as completed: ${common}")
endif()

run_session("${SECOND}" "${WORK}/second.jsonl")
read_trace("${WORK}/second.jsonl" events audio common)
if(NOT events STREQUAL "")
    message(FATAL_ERROR "second run: the tutorial came back: '${events}'")
endif()
# Lift and drop for each move; the second and third moves fill a tube of four; then the win.
set(expected BallPop@1.0 BallDrop@1.0 BallPop@1.0 BallDrop@1.0 TubeChime@1.0 BallPop@1.0
             BallDrop@1.0 TubeChime@1.0 WinFanfare@1.0)
if(NOT audio STREQUAL expected)
    message(FATAL_ERROR "second run: expected the effects\n  ${expected}\ngot\n  ${audio}")
endif()
message(STATUS "effects of the win: ${audio}")
