# A headless scripted run that plays level 1 to its win by drag lines on a fresh data folder;
# the checker reads the trace's preferences dump (currentLevel 2, level 1 played once, 3 stars).
tumblix_script_check(content_level1_scripted_win check_level_win
    SCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/level1_win.txt
    WORK=${CMAKE_CURRENT_BINARY_DIR}/level1_win LEVEL=1 STARS=3)
# The same win by taps alone (`click Tube_<id>` lines): a tap lifts, a second tap drops.
tumblix_script_check(content_level1_scripted_win_by_taps check_level_win
    SCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/level1_taps.txt
    WORK=${CMAKE_CURRENT_BINARY_DIR}/level1_taps LEVEL=1 STARS=3)
# A kill -9 in the background mid-level, then a start on the same board and move count.
tumblix_script_check(content_resume_after_kill check_resume
    SCRIPTS=${CMAKE_CURRENT_SOURCE_DIR}/scripts WORK=${CMAKE_CURRENT_BINARY_DIR}/resume_after_kill)
# Three restarts within a minute under the ad service's frequency cap: one interstitial.
tumblix_script_check(content_three_restarts_one_interstitial check_ad_cap
    SCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/three_restarts.txt
    WORK=${CMAKE_CURRENT_BINARY_DIR}/three_restarts)
# Levels 1 to 9 in one headless session, drags generated from the installed level file's stored
# solutions, through the level-completed, rating and bonus pop-ups and the interstitials.
tumblix_script_check(content_nine_levels_scripted check_nine_levels
    WORK=${CMAKE_CURRENT_BINARY_DIR}/nine_levels)
# The same level played with the reduce-motion switch on and off gives the same sounds, events,
# frames and stored progress: the switch changes only the look.
tumblix_script_check(content_reduce_motion_same_play check_calm_motion
    SCRIPTS=${CMAKE_CURRENT_SOURCE_DIR}/scripts WORK=${CMAKE_CURRENT_BINARY_DIR}/reduce_motion)
# Level 1 won, then replayed from the level map (settings, main menu, Level_1) and won again.
tumblix_script_check(content_level_map_replay check_level_map
    SCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/level_map_replay.txt
    WORK=${CMAKE_CURRENT_BINARY_DIR}/level_map_replay)
# Level 2 played by the next-move hint after two wrong moves: each hint a proven move, each made
# by the drag that follows it, to the win.
tumblix_script_check(content_level2_next_move_scripted check_next_move
    SCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/level2_next_move.txt
    WORK=${CMAKE_CURRENT_BINARY_DIR}/level2_next_move)
# The daily puzzle from the level map, won twice, then back to the map.
tumblix_script_check(content_daily_from_map check_daily
    SCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/scripts/daily_from_map.txt
    WORK=${CMAKE_CURRENT_BINARY_DIR}/daily_from_map)
