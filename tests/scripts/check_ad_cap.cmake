# Three restarts within a minute show one interstitial when the local ad service caps them at
# one a minute. The run uses a copy of the resources whose HouseAds settings carry the cap
# (no install grace, so that the first restart may show one).
#   cmake -DTUMBLIX=<program> -DSCRIPT=<script> -DWORK=<scratch folder> -P check_ad_cap.cmake
include("${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake")
require_vars(check_ad_cap TUMBLIX SCRIPT WORK)
find_level_file(check_ad_cap)
get_filename_component(binDir "${TUMBLIX}" DIRECTORY)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_directory "${binDir}/resources/"
                        "${WORK}/resources")
file(READ "${WORK}/resources/Settings/Services.json" services)
string(JSON services SET "${services}" HouseAds interstitialMinInterval 60.0)
string(JSON services SET "${services}" HouseAds interstitialInstallGrace 0.0)
file(WRITE "${WORK}/resources/Settings/Services.json" "${services}")

execute_process(
    COMMAND "${TUMBLIX}" --headless --data-dir "${WORK}/data" --script "${SCRIPT}"
            --resources "${WORK}/resources" --trace "${WORK}/trace.jsonl"
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 120)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the run ended with status ${status}:\n${output}")
endif()
# Shown by CTest only when a later check fails: the game's log, with its seed.
message(STATUS "the run printed:\n${output}")
file(STRINGS "${WORK}/trace.jsonl" lines)
set(shown 0)
set(restarts 0)
foreach(line IN LISTS lines)
    string(JSON type GET "${line}" type)
    if(type STREQUAL "script")
        message(FATAL_ERROR "a script line did not reach the game: ${line}")
    elseif(type STREQUAL "analytics")
        string(JSON name ERROR_VARIABLE noName GET "${line}" name)
        if(name STREQUAL "InterstitialAd_Show")
            math(EXPR shown "${shown} + 1")
        elseif(name STREQUAL "InGame_Restart")
            math(EXPR restarts "${restarts} + 1")
        endif()
    endif()
endforeach()
# Each event reaches two analytics back ends; count them per back end.
math(EXPR shown "${shown} / 2")
math(EXPR restarts "${restarts} / 2")
if(NOT restarts EQUAL 3 OR NOT shown EQUAL 1)
    message(FATAL_ERROR "expected 3 restarts and 1 interstitial, got ${restarts} and ${shown}")
endif()
message(STATUS "3 restarts, 1 interstitial")
