# Warnings as errors on our own code only.
function(zantrovel_warnings target)
    # GCC 12 reports maybe-uninitialized falsely through std::variant at -O2.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-maybe-uninitialized)
endfunction()

# A library of one layer: every .cpp under the given folders of src/ (EXCLUDE: regexes to leave out),
# public include root src/, LINK: the layers (and other libraries) it calls.
#
# The classes of a layer register themselves from static initialisers that nothing else refers to,
# so the layer's archive is always linked whole. That is said here once: `name` is an interface
# target that carries the archive with CMake's WHOLE_ARCHIVE feature, and every program and layer
# links the layer by that name alone, getting the layers below it the same way.
function(zantrovel_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DIRS;EXCLUDE;LINK")
    set(sources)
    foreach(dir IN LISTS arg_DIRS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    foreach(pattern IN LISTS arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    add_library(${name}_archive STATIC ${sources})
    set_target_properties(${name}_archive PROPERTIES OUTPUT_NAME ${name})
    target_link_libraries(${name}_archive PUBLIC ${arg_LINK})
    target_include_directories(${name}_archive PUBLIC ${PROJECT_SOURCE_DIR}/src)
    zantrovel_warnings(${name}_archive)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_archive>")
endfunction()
