# A headless scripted run that plays level 1 to its win by drag lines on a fresh data folder;
# the checker reads the trace's preferences dump (currentLevel 2, level 1 played once, 3 stars).
add_test(NAME content_level1_scripted_win
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/level1_win.txt
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/level1_win
                 -DLEVEL=1 -DSTARS=3
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_level_win.cmake)
# The same win by taps alone (`click Tube_<id>` lines): a tap lifts, a second tap drops.
add_test(NAME content_level1_scripted_win_by_taps
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/level1_taps.txt
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/level1_taps
                 -DLEVEL=1 -DSTARS=3
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_level_win.cmake)
# A kill -9 in the background mid-level, then a start on the same board and move count.
add_test(NAME content_resume_after_kill
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DSCRIPTS=${CMAKE_CURRENT_SOURCE_DIR}/scripts
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/resume_after_kill
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_resume.cmake)
# Three restarts within a minute under the ad service's frequency cap: one interstitial.
add_test(NAME content_three_restarts_one_interstitial
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/three_restarts.txt
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/three_restarts
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_ad_cap.cmake)
# Levels 1 to 9 in one headless session, drags generated from the installed level file's stored
# solutions, through the level-completed, rating and bonus pop-ups and the interstitials.
add_test(NAME content_nine_levels_scripted
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/nine_levels
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_nine_levels.cmake)
# The same level played with the reduce-motion switch on and off gives the same sounds, events,
# frames and stored progress: the switch changes only the look.
add_test(NAME content_reduce_motion_same_play
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DSCRIPTS=${CMAKE_CURRENT_SOURCE_DIR}/scripts
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/reduce_motion
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_calm_motion.cmake)
# Level 1 won, then replayed from the level map (settings, main menu, Level_1) and won again.
add_test(NAME content_level_map_replay
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/level_map_replay.txt
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/level_map_replay
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_level_map.cmake)
# Level 2 played by the next-move hint after two wrong moves: each hint a proven move, each made
# by the drag that follows it, to the win.
add_test(NAME content_level2_next_move_scripted
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/level2_next_move.txt
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/level2_next_move
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_next_move.cmake)
