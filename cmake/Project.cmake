# Warnings as errors on our own code only.
function(zantrovel_warnings target)
    # GCC 12 reports maybe-uninitialized falsely through std::variant at -O2.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-maybe-uninitialized)
endfunction()

# A library of one layer: every .cpp under the given folders of src/ (EXCLUDE: regexes to leave out),
# public include root src/.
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
    if(NOT sources)
        # Not written yet: an empty library keeps the dependents' lines valid.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${arg_LINK})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_LINK})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    zantrovel_warnings(${name})
endfunction()

# Static libraries register their classes from static initialisers, so link them whole.
function(zantrovel_link_whole target)
    foreach(lib IN LISTS ARGN)
        get_target_property(kind ${lib} TYPE)
        if(kind STREQUAL "STATIC_LIBRARY")
            target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
            # The same library also arrives, without the feature, through the layers that link it.
            set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
        else()
            target_link_libraries(${target} PRIVATE ${lib})
        endif()
    endforeach()
endfunction()
