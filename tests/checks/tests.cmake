# The tree's own checks (scripts/check.sh): the layer check and the cycle count fail on a
# small tree with known faults, and the real tree keeps its layers (the formatting and the
# duplicates are checked by scripts/test.sh before the builds).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME checks_layer_script_finds_each_fault
         COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DPYTHON=${Python3_EXECUTABLE}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/checks/check_layer_script.cmake)
add_test(NAME checks_tree_keeps_its_layers
         COMMAND ${CMAKE_SOURCE_DIR}/scripts/check.sh layers)
