# Shared by the scripted-run checks (cmake -P scripts).
#
# require_vars(NAME VAR...): stops with "NAME: -DVAR=... is missing" for the first VAR not given.
# find_level_file(NAME): sets `levelFile` and `resourceArgs` in the caller: the RESOURCES folder
# when given (its level file, passed on as --resources), else the resources installed beside
# TUMBLIX. Without a level file it reports "NAME skipped: no level file ..." and sets
# `levelFile` empty, so the caller returns.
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
        message(STATUS "${name} skipped: no level file ${file}")
        set(file "")
    endif()
    set(levelFile "${file}" PARENT_SCOPE)
    set(resourceArgs ${args} PARENT_SCOPE)
endfunction()
