# Two headless scripted sessions on one fresh data folder: the first wins level 1 after the
# loading screen, the second restarts level 2, takes the hint through a rewarded video and lets
# the replay win (tests/scripts/check_sessions.cmake checks both traces).
add_test(NAME app_two_scripted_sessions
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DFIRST=${CMAKE_CURRENT_SOURCE_DIR}/scripts/first_session.txt
                 -DSECOND=${CMAKE_CURRENT_SOURCE_DIR}/scripts/second_session.txt
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/two_sessions
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_sessions.cmake)

# A headless social session on a fresh data folder with a profile: log-in through the social
# network's screen, a link share, a share-sheet share, two wins and the achievements pop-up
# (tests/scripts/check_social.cmake checks the order of the steps and the stored progress).
add_test(NAME app_social_session
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/social_session.txt
                 -DPROFILE=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/social/profile.json
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/social_session
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_social.cmake)
# The kill test's crash-point library: preloaded into a game run, it kills the run right after
# a chosen fsync (tests/app/KillRunTest.cpp). Built without the sanitizers: it is loaded before
# their runtime.
add_library(tumblix_kill_at_sync SHARED ${CMAKE_CURRENT_SOURCE_DIR}/app/preload/kill_at_sync.cc)
target_compile_options(tumblix_kill_at_sync PRIVATE -fno-sanitize=all)
target_link_options(tumblix_kill_at_sync PRIVATE -fno-sanitize=all)
target_link_libraries(tumblix_kill_at_sync PRIVATE ${CMAKE_DL_LIBS})
add_dependencies(tumblix_tests_app tumblix_kill_at_sync tumblix)
target_compile_definitions(tumblix_tests_app PRIVATE
    TUMBLIX_KILL_AT_SYNC="$<TARGET_FILE:tumblix_kill_at_sync>")
