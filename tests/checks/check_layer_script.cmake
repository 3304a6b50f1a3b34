# The layer check and the cycle count on a small tree with known faults: the check must name
# each forbidden include with its file and line (and the table row that names a later
# subsystem) and fail; the count must find the one cycle.
#   cmake -DSOURCE=<repository> -DPYTHON=<python3> -P check_layer_script.cmake
cmake_minimum_required(VERSION 3.20)
set(tree "${CMAKE_CURRENT_LIST_DIR}/tree")
execute_process(COMMAND "${PYTHON}" "${SOURCE}/scripts/check-layers.py" --root "${tree}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(READ "${CMAKE_CURRENT_LIST_DIR}/expected-layers.txt" expected)
if(NOT status EQUAL 1)
    message(FATAL_ERROR "the layer check ended with ${status} on a tree with faults:\n${output}")
endif()
if(NOT output STREQUAL expected)
    message(FATAL_ERROR "the layer check said:\n${output}\ninstead of:\n${expected}")
endif()
execute_process(COMMAND "${PYTHON}" "${SOURCE}/scripts/include-cycles.py" --root "${tree}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT output MATCHES "high -> low -> high\n.*include cycles between game subsystems: 1\n$")
    message(FATAL_ERROR "the cycle count said:\n${output}")
endif()
