# Runs FUZZER for RUNS inputs (or SECONDS of wall time, whichever ends first) of up to 1 MB from
# the committed CORPUS; new inputs go to WORK, so the source tree stays as it is. Fails on any
# finding (the fuzzer's exit status is not 0).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/new" "${WORK}/artifacts")
execute_process(COMMAND "${FUZZER}" -runs=${RUNS} -max_total_time=${SECONDS} -max_len=1048576
                        -print_final_stats=1
                        -artifact_prefix=${WORK}/artifacts/ "${WORK}/new" "${CORPUS}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX MATCH "stat::number_of_executed_units: *[0-9]+" units "${out}")
message("${FUZZER}: ${units}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "fuzzer found a fault (status ${status}):\n${out}")
endif()
