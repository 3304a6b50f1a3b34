# The shipped level file passes every rule of `tumblix-levels check`, each stored solution
# replayed and each optimum proven again by the exact solver. Release build only: under the
# sanitizers the proofs would take far longer than the rest of the suite.
if(NOT TUMBLIX_SANITIZE)
    add_test(NAME LevelFile.ShippedFilePassesCheck
             COMMAND tumblix-levels check "${CMAKE_SOURCE_DIR}/resources/Json/Levels.json"
                     --threads 8)
    set_tests_properties(LevelFile.ShippedFilePassesCheck PROPERTIES TIMEOUT 1500 PROCESSORS 8)
endif()
