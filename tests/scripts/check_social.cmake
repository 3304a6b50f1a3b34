# Runs the social session headless on a fresh data folder holding a profile and checks its
# trace: the social steps and custom events in order, no script line missing its target, no
# error in the log, the recorded link share and the stored achievement progress.
#   cmake -DTUMBLIX=<program> -DSCRIPT=<script> -DPROFILE=<profile.json> -DWORK=<folder>
#         -P check_social.cmake
cmake_minimum_required(VERSION 3.20)

include("${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake")
require_vars(check_social TUMBLIX SCRIPT PROFILE WORK)
find_level_file(check_social)
get_filename_component(binDir "${TUMBLIX}" DIRECTORY)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data/social")
file(COPY_FILE "${PROFILE}" "${WORK}/data/social/profile.json")
# The session's restart shows the game's own interstitial, which the ad service's frequency cap
# would hold back in a fresh install's first minutes.
set(resourceArgs "")
include("${CMAKE_CURRENT_LIST_DIR}/uncapped_resources.cmake")
uncapped_resources("${binDir}/resources/Json/Levels.json" "${WORK}" resourceArgs)
run_game("the social session" "${WORK}/data" "${WORK}/social.jsonl" "${SCRIPT}" --seed 1
         ${resourceArgs})
set(steps "")
foreach(line IN LISTS lines)
    string(JSON type GET "${line}" type)
    if(type STREQUAL "script")
        message(FATAL_ERROR "social session: a script line did not reach the game: ${line}")
    elseif(type STREQUAL "log")
        string(JSON level GET "${line}" level)
        string(JSON text GET "${line}" text)
        # The settings pop-up reports its button clicks at error level; they are expected.
        if(level STREQUAL "error" AND NOT text MATCHES "^(Continue|Restart|MainMenu)ButtonClicked$")
            message(FATAL_ERROR "social session: an error was logged: ${line}")
        endif()
    elseif(type STREQUAL "analytics")
        string(JSON backend GET "${line}" backend)
        string(JSON call GET "${line}" call)
        string(JSON event GET "${line}" name)
        if(backend STREQUAL "SocialNetwork" OR backend STREQUAL "ShareSheet")
            list(APPEND steps "${backend}.${call}")
        elseif(backend STREQUAL "GameAnalytics" AND call STREQUAL "design")
            list(APPEND steps "${event}")
        endif()
    elseif(type STREQUAL "prefs")
        string(JSON key GET "${line}" key)
        string(JSON value GET "${line}" value)
        set(prefs_${key} "${value}")
    endif()
endforeach()

set(expected
    SocialNetwork.init SocialNetwork.activateApp AppDownloadSource LoadingCompleted
    TutorialStarted_Starter LevelStarted_1
    SocialNetwork.login SocialNetwork.loginResult LogInFacebookSuccess
    SocialNetwork.graph SocialNetwork.graph
    SocialNetwork.shareLink ShareLinkOnFacebook ShareLinkOnFacebookSuccess Achievement_Unlocked
    ShareSheet.share
    TutorialFinished_Starter Coins_Earned LevelCompleted_1 Achievement_Unlocked
    LevelCompleted_Start LevelCompleted_Restart LevelStarted_1
    InGame_Restart LevelCompleted_1 InterstitialAd_Show LevelStarted_1
    Achievement_Button_Clicked Coins_Earned LevelCompleted_1 LevelCompleted_Start)
if(NOT steps STREQUAL expected)
    string(REPLACE ";" ", " got "${steps}")
    string(REPLACE ";" ", " want "${expected}")
    message(FATAL_ERROR "social session: steps\n  got:      ${got}\n  expected: ${want}")
endif()

file(STRINGS "${WORK}/data/social/shares.jsonl" shares REGEX "\"event\":\"shareLink\"")
list(LENGTH shares shareCount)
if(NOT shareCount EQUAL 1)
    message(FATAL_ERROR "social session: ${shareCount} link shares recorded, expected 1")
endif()
# Two wins of ten; the first (no undo) and the share completed theirs.
foreach(check "0;currentValue;2" "2;isCompleted;ON" "3;isCompleted;ON")
    list(GET check 0 index)
    list(GET check 1 field)
    list(GET check 2 want)
    string(JSON got GET "${prefs_AchievementData}" ${index} ${field})
    if(NOT got STREQUAL want)
        message(FATAL_ERROR "social session: AchievementData[${index}].${field} is ${got}, "
                            "expected ${want}: ${prefs_AchievementData}")
    endif()
endforeach()
message(STATUS "social session: log-in, shares, two wins and the achievements in order")
