# Debug builds run with AddressSanitizer and UndefinedBehaviorSanitizer.
option(TUMBLIX_SANITIZE "Build with ASan and UBSan" OFF)
if(TUMBLIX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
