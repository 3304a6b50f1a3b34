# Project-wide warning flags; TUMBLIX_WERROR turns them into errors (the test build sets it).
option(TUMBLIX_WERROR "Treat warnings as errors" OFF)

function(tumblix_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(TUMBLIX_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
