# Two headless scripted sessions on one fresh data folder: the first wins level 1 after the
# loading screen, the second restarts level 2, takes the hint through a rewarded video and lets
# the replay win (tests/scripts/check_sessions.cmake checks both traces).
add_test(NAME app_two_scripted_sessions
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DFIRST=${CMAKE_CURRENT_SOURCE_DIR}/scripts/first_session.txt
                 -DSECOND=${CMAKE_CURRENT_SOURCE_DIR}/scripts/second_session.txt
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/two_sessions
                 -DFALLBACK_RESOURCES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/startup
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_sessions.cmake)
set_tests_properties(app_two_scripted_sessions PROPERTIES
                     SKIP_REGULAR_EXPRESSION "check_sessions skipped: no level file")
