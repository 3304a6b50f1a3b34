# Shared by the scripted-run checks (cmake -P scripts).
#
# require_vars(NAME VAR...): stops with "NAME: -DVAR=... is missing" for the first VAR not given.
# find_level_file(NAME): sets `levelFile` and `resourceArgs` in the caller: the RESOURCES folder
# when given (its level file, passed on as --resources), else the resources installed beside
# TUMBLIX. A level file is always shipped, so a missing one is a failure that names the path
# (never a skip: a check that cannot play has checked nothing).
# run_script_fresh([ARG...]): run_game on SCRIPT with a fresh data folder WORK/data, the trace in
# WORK/trace.jsonl, `resourceArgs` and the game arguments ARG.
function(require_vars name)
    foreach(var ${ARGN})
        if(NOT DEFINED ${var})
            message(FATAL_ERROR "${name}: -D${var}=... is missing")
        endif()
    endforeach()
endfunction()

function(find_level_file name)
    set(args "")
    if(DEFINED RESOURCES)
        set(args --resources "${RESOURCES}")
        set(file "${RESOURCES}/Json/Levels.json")
    else()
        get_filename_component(binDir "${TUMBLIX}" DIRECTORY)
        set(file "${binDir}/resources/Json/Levels.json")
    endif()
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "${name}: no level file ${file}")
    endif()
    set(levelFile "${file}" PARENT_SCOPE)
    set(resourceArgs ${args} PARENT_SCOPE)
endfunction()

# run_game(WHAT DATA TRACE SCRIPT [ARG...]): runs TUMBLIX headless on the data folder DATA with
# SCRIPT, the trace in TRACE and the further ARGs; stops with the output when the run fails, else
# prints the output (shown by CTest only when a later check fails: the game's log, with its seed)
# and sets `lines` in the caller to the trace's lines and `output` to what the run printed.
function(run_game what data trace script)
    execute_process(
        COMMAND "${TUMBLIX}" --headless --data-dir "${data}" --script "${script}"
                --trace "${trace}" ${ARGN}
        RESULT_VARIABLE status
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output
        TIMEOUT 300)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${what} ended with status ${status}:\n${output}")
    endif()
    message(STATUS "${what} printed:\n${output}")
    file(STRINGS "${trace}" traceLines)
    set(lines "${traceLines}" PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()

function(run_script_fresh)
    file(REMOVE_RECURSE "${WORK}")
    file(MAKE_DIRECTORY "${WORK}")
    run_game("the scripted run ${SCRIPT}" "${WORK}/data" "${WORK}/trace.jsonl" "${SCRIPT}"
             ${resourceArgs} ${ARGN})
    set(lines "${lines}" PARENT_SCOPE)
    set(output "${output}" PARENT_SCOPE)
endfunction()
