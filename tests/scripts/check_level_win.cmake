# Runs the game headless on a fresh data folder with a script that plays a level to its win,
# then reads the trace's preferences dump and checks the stored progress.
#   cmake -DTUMBLIX=<program> -DSCRIPT=<script> -DWORK=<scratch folder> -DLEVEL=<id>
#         -DSTARS=<best stars expected> [-DRESOURCES=<resources folder>] -P check_level_win.cmake
include("${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake")
require_vars(check_level_win TUMBLIX SCRIPT WORK LEVEL STARS)
# The run needs the level file; without one there is nothing to play (reported as skipped).
find_level_file(check_level_win)

run_script_fresh()
set(levelData "")
foreach(line IN LISTS lines)
    string(JSON type ERROR_VARIABLE noType GET "${line}" type)
    if(type STREQUAL "script")
        message(FATAL_ERROR "a script line did not reach the game: ${line}")
    elseif(type STREQUAL "prefs")
        string(JSON key GET "${line}" key)
        if(key STREQUAL "LevelData")
            string(JSON levelData GET "${line}" value)
        endif()
    endif()
endforeach()
if(levelData STREQUAL "")
    message(FATAL_ERROR "the trace's preferences dump holds no LevelData:\n${output}")
endif()

math(EXPR nextLevel "${LEVEL} + 1")
string(JSON current GET "${levelData}" currentLevel)
string(JSON plays ERROR_VARIABLE noEntry GET "${levelData}" levelDict "${LEVEL}" playCount)
string(JSON stars ERROR_VARIABLE noEntry GET "${levelData}" levelDict "${LEVEL}" starCount)
if(noEntry)
    message(FATAL_ERROR "LevelData has no score of level ${LEVEL}: ${levelData}")
endif()
if(NOT current EQUAL nextLevel OR NOT plays EQUAL 1 OR NOT stars EQUAL STARS)
    message(FATAL_ERROR "expected currentLevel ${nextLevel}, level ${LEVEL} played once with "
                        "${STARS} stars; the store holds ${levelData}")
endif()
message(STATUS "LevelData after the win: ${levelData}")
