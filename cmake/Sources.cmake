# tumblix_glob(VAR DIR): every .cpp below DIR, re-globbed at build time so new files need no edit.
function(tumblix_glob var dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    set(${var} ${found} PARENT_SCOPE)
endfunction()

# tumblix_library(NAME SOURCES...): a static library; a folder with no sources yet still links.
function(tumblix_library name)
    set(sources ${ARGN})
    if(NOT sources)
        set(sources "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}")
    tumblix_warnings(${name})
endfunction()
