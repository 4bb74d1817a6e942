# Warnings as errors on our own code only.
function(zantrovel_warnings target)
    # GCC 12 reports maybe-uninitialized falsely through std::variant at -O2.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-maybe-uninitialized)
endfunction()

# A library of one layer: every .cpp under src/<dir>, public include root src/.
function(zantrovel_layer name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    zantrovel_warnings(${name})
endfunction()

# Static libraries register their classes from static initialisers, so link them whole.
function(zantrovel_link_whole target)
    foreach(lib IN LISTS ARGN)
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    endforeach()
endfunction()
