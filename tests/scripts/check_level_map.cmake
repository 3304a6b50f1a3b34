# Runs level_map_replay.txt headless on a fresh data folder: level 1 won, the level map opened
# from the settings' main-menu row, level 1 replayed from it and won again. Checks that every
# script line reached the game, the main-menu row still logged its line, the replay loaded the
# game scene, and the store holds current level 2 with two plays of level 1 at 3 stars.
#   cmake -DTUMBLIX=<program> -DSCRIPT=<script> -DWORK=<scratch folder> -P check_level_map.cmake
include("${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake")
require_vars(check_level_map TUMBLIX SCRIPT WORK)
find_level_file(check_level_map)
if(NOT levelFile)
    return()
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
    COMMAND "${TUMBLIX}" --headless --data-dir "${WORK}/data" --script "${SCRIPT}"
            --trace "${WORK}/trace.jsonl" ${resourceArgs}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output
    TIMEOUT 300)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the scripted run ended with status ${status}:\n${output}")
endif()

file(STRINGS "${WORK}/trace.jsonl" lines)
set(levelData "")
set(gameScenes 0)
set(mainMenuLogged FALSE)
foreach(line IN LISTS lines)
    string(JSON type ERROR_VARIABLE noType GET "${line}" type)
    if(type STREQUAL "script")
        message(FATAL_ERROR "a script line did not reach the game: ${line}")
    elseif(type STREQUAL "scene")
        string(JSON name GET "${line}" name)
        if(name STREQUAL "GameScene")
            math(EXPR gameScenes "${gameScenes} + 1")
        endif()
    elseif(type STREQUAL "log")
        string(JSON text GET "${line}" text)
        if(text STREQUAL "MainMenuButtonClicked")
            set(mainMenuLogged TRUE)
        endif()
    elseif(type STREQUAL "prefs")
        string(JSON key GET "${line}" key)
        if(key STREQUAL "LevelData")
            string(JSON levelData GET "${line}" value)
        endif()
    endif()
endforeach()
if(NOT mainMenuLogged)
    message(FATAL_ERROR "the main-menu row did not log \"MainMenuButtonClicked\":\n${output}")
endif()
# The first start, the next level, the replay.
if(NOT gameScenes EQUAL 3)
    message(FATAL_ERROR "expected 3 loads of GameScene, the trace has ${gameScenes}")
endif()
if(levelData STREQUAL "")
    message(FATAL_ERROR "the trace's preferences dump holds no LevelData:\n${output}")
endif()
string(JSON current GET "${levelData}" currentLevel)
string(JSON plays ERROR_VARIABLE noEntry GET "${levelData}" levelDict 1 playCount)
string(JSON stars ERROR_VARIABLE noEntry GET "${levelData}" levelDict 1 starCount)
if(noEntry OR NOT current EQUAL 2 OR NOT plays EQUAL 2 OR NOT stars EQUAL 3)
    message(FATAL_ERROR "expected currentLevel 2 and level 1 played twice with 3 stars; the "
                        "store holds ${levelData}")
endif()
message(STATUS "LevelData after the replay from the level map: ${levelData}")
