# Level 1 twice on one fresh data folder: the tutorial shows and completes in the first run and
# never returns in the second, which wins and records its effects in order.
add_test(NAME playthrough_tutorial_and_effects
         COMMAND ${CMAKE_COMMAND}
                 -DTUMBLIX=$<TARGET_FILE:tumblix>
                 -DFIRST=${CMAKE_CURRENT_SOURCE_DIR}/playthrough/tutorial_first.txt
                 -DSECOND=${CMAKE_CURRENT_SOURCE_DIR}/playthrough/tutorial_second.txt
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/tutorial_audio
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/playthrough/check_tutorial_audio.cmake)
