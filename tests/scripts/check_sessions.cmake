# Runs the two scripted sessions headless on one fresh data folder and checks their traces:
# the start-up steps (social network, player id), the reminders and the custom events of each
# session in order, each event reaching both analytics back ends with GameAnalytics first, no
# script line missing its target, no error in the log, and the stored coins, general state and
# progress in the closing preferences dump.
#   cmake -DTUMBLIX=<program> -DFIRST=<script> -DSECOND=<script> -DWORK=<scratch folder>
#         [-DRESOURCES=<resources folder>] -P check_sessions.cmake
cmake_minimum_required(VERSION 3.20)

include("${CMAKE_CURRENT_LIST_DIR}/script_checks.cmake")
require_vars(check_sessions TUMBLIX FIRST SECOND WORK)
find_level_file(check_sessions)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The game's own interstitial rules are checked here, without the ad service's frequency cap.
include("${CMAKE_CURRENT_LIST_DIR}/uncapped_resources.cmake")
uncapped_resources("${levelFile}" "${WORK}" resourceArgs)

# Runs one session; sets `events` (custom event names in order), `prefs_<key>` for every
# stored key, and fails on a script note, an error line or a back-end mismatch.
function(run_session name script)
    run_game("the ${name} session" "${WORK}/data" "${WORK}/${name}.jsonl" "${script}" --seed 1
             ${resourceArgs})
    set(names "")
    set(steps "")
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
            string(JSON text GET "${line}" text)
            if(text MATCHES "^PlayFabManager --> offline, local player id ")
                list(APPEND steps "PlayerId")
            endif()
        elseif(type STREQUAL "notification")
            # Reminders scheduled and cancelled, as "notification:<action>:<id>", among the
            # custom events in the order they happened.
            string(JSON action GET "${line}" action)
            string(JSON id GET "${line}" id)
            list(APPEND steps "notification:${action}:${id}")
        elseif(type STREQUAL "analytics")
            string(JSON backend GET "${line}" backend)
            string(JSON call GET "${line}" call)
            string(JSON event GET "${line}" name)
            # The social network and the share sheet: their calls are start-up and play steps.
            if(backend STREQUAL "SocialNetwork" OR backend STREQUAL "ShareSheet")
                list(APPEND steps "${backend}.${call}")
            endif()
            # An unlocked achievement reaches Facebook under the platform's own event name.
            if(backend STREQUAL "Facebook" AND event STREQUAL "fb_mobile_achievement_unlocked")
                set(event "Achievement_Unlocked")
            endif()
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
                list(APPEND steps "${event}")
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
    set(steps "${steps}" PARENT_SCOPE)
endfunction()

# The custom events and the reminder lines of a session, in order.
function(expect_steps name)
    set(expected ${ARGN})
    if(NOT steps STREQUAL expected)
        string(REPLACE ";" ", " got "${steps}")
        string(REPLACE ";" ", " want "${expected}")
        message(FATAL_ERROR "${name} session: events and reminders\n  got:      ${got}\n"
                            "  expected: ${want}")
    endif()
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
# A fresh install meets the first-level tutorial, which closes at the second move.
expect_events(first AppDownloadSource LoadingCompleted TutorialStarted_Starter LevelStarted_1
              TutorialFinished_Starter Coins_Earned LevelCompleted_1 Achievement_Unlocked
              LevelCompleted_Start)
# The social network starts with the level manager ready, before the first-install grant; the
# start-up then cancels every reminder; quitting schedules the three reminders of the list.
expect_steps(first SocialNetwork.init SocialNetwork.activateApp PlayerId AppDownloadSource
             notification:cancel:all LoadingCompleted TutorialStarted_Starter LevelStarted_1
             TutorialFinished_Starter Coins_Earned LevelCompleted_1 Achievement_Unlocked
             LevelCompleted_Start notification:schedule:1 notification:schedule:2 notification:schedule:3)
expect_pref(first NotificationList "[1,2,3]")
expect_json(first AchievementData "2;currentValue" 1)
expect_json(first AchievementData "2;isCompleted" ON)
set(firstPlayerId "${prefs_PlayFabId}")
# The first-install grant and the three stars of the win.
expect_pref(first Inventory_Coin 103)
expect_json(first CommonData sessionCount 1)
expect_json(first CommonData isFirstInstall ON)
expect_json(first LevelData currentLevel 2)

run_session(second "${SECOND}")
expect_pref(second PlayFabId "${firstPlayerId}")
expect_events(second LoadingCompleted LevelStarted_2 InGame_Restart LevelCompleted_2
              InterstitialAd_Show LevelStarted_2 InGame_SolveLevel RewardedVideoAd_Show
              LevelStarted_2 Coins_Earned LevelCompleted_2 LevelCompleted_Start)
# The second start cancels the three kept from the first run, one by one, then all.
expect_steps(second SocialNetwork.init SocialNetwork.activateApp PlayerId notification:cancel:1
             notification:cancel:2 notification:cancel:3
             notification:cancel:all LoadingCompleted LevelStarted_2 InGame_Restart
             LevelCompleted_2 InterstitialAd_Show LevelStarted_2 InGame_SolveLevel
             RewardedVideoAd_Show LevelStarted_2 Coins_Earned LevelCompleted_2 LevelCompleted_Start
             notification:schedule:4
             notification:schedule:5 notification:schedule:6)
expect_pref(second NotificationList "[4,5,6]")
# The replayed stored solution wins with three stars; the restart pays nothing.
expect_pref(second Inventory_Coin 106)
expect_json(second CommonData sessionCount 2)
expect_json(second LevelData currentLevel 3)
# Each win adds a point to the bonus meter of cycle 0.
expect_json(second BonusData bonusPoint 2)
expect_json(second BonusData bonusId 0)
message(STATUS "both sessions: start-up steps, events and reminders in order, coins 106, "
               "sessions 2, current level 3, one player id, two bonus points")
