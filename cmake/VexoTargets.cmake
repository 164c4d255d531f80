# Helpers that give every framework, game and test target the same flags.
# Sources are picked up by folder: a subsystem folder is one library.

set(VEXO_WARNINGS -Wall -Wextra)
# In optimised builds GCC 12 reports overlapping copies inside std::string for plain
# concatenations such as "(" + std::to_string(x), a known false alarm of -Wrestrict. Real
# overlapping copies are still caught at run time by AddressSanitizer in the Debug build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND VEXO_WARNINGS $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
endif()

function(vexo_target_defaults target)
    target_compile_options(${target} PRIVATE ${VEXO_WARNINGS})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    if(VEXO_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
    if(VEXO_TSAN)
        target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
        target_link_options(${target} PUBLIC -fsanitize=thread)
    endif()
    if(VEXO_FUZZ)
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# vexo_library(<name> <folder>... [DEPS libs...])
# Every .cpp below the folders (recursively) belongs to the library. Folders with no sources
# yet give an interface library so that dependants still link. DEPS are the libraries this
# one calls; the link graph they make is checked for cycles (vexo_check_link_graph).
function(vexo_library name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    set(sources)
    foreach(folder ${ARG_UNPARSED_ARGUMENTS})
        file(GLOB_RECURSE folder_sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.c)
        list(APPEND sources ${folder_sources})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        vexo_target_defaults(${name})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
    set_property(GLOBAL APPEND PROPERTY VEXO_LIBRARIES ${name})
endfunction()

# The libraries a target links directly: static ones name them in LINK_LIBRARIES, interface
# ones in INTERFACE_LINK_LIBRARIES.
function(_vexo_direct_links target out)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
        get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    if(NOT links)
        set(links)
    endif()
    set(${out} ${links} PARENT_SCOPE)
endfunction()

# Depth-first walk of the project's libraries; a library met again while it is still on the
# path closes a cycle, which stops the configuration with the cycle spelled out.
function(_vexo_visit target path)
    get_property(done GLOBAL PROPERTY VEXO_LINK_CHECKED)
    if(target IN_LIST done)
        return()
    endif()
    list(APPEND path ${target})
    _vexo_direct_links(${target} links)
    foreach(link ${links})
        if(NOT TARGET ${link})
            continue()
        endif()
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
            set(link ${aliased})
        endif()
        get_target_property(imported ${link} IMPORTED)
        if(imported)
            continue()
        endif()
        if(link IN_LIST path)
            list(FIND path ${link} start)
            list(SUBLIST path ${start} -1 cycle)
            list(APPEND cycle ${link})
            string(REPLACE ";" " -> " cycle "${cycle}")
            message(FATAL_ERROR "The libraries link one another in a cycle: ${cycle}. A lower "
                                "library reaches the one above it only through an interface "
                                "declared below it (see docs/ARCHITECTURE.md).")
        endif()
        _vexo_visit(${link} "${path}")
    endforeach()
    set_property(GLOBAL APPEND PROPERTY VEXO_LINK_CHECKED ${target})
endfunction()

# Fails the configuration when the libraries made with vexo_library, and the targets linking
# them, do not form an acyclic graph. Static libraries in a cycle link only when a program
# happens to repeat them in a lucky order.
function(vexo_check_link_graph)
    get_property(libraries GLOBAL PROPERTY VEXO_LIBRARIES)
    foreach(library ${libraries} ${ARGN})
        _vexo_visit(${library} "")
    endforeach()
endfunction()

# vexo_test(<name> <folder> [DEPS libs...])
# One test executable per subsystem, test_<name>, from every .cpp in <folder>.
function(vexo_test name folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test_${name} ${sources})
    vexo_target_defaults(test_${name})
    target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
    target_compile_definitions(test_${name} PRIVATE VEXO_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
                                                    VEXO_GAME_DIR="${VEXO_GAME_DIR}")
    include(GoogleTest)
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()

# vexo_link_alone(<library>)
# link_alone_<library>: a program that does nothing but links every object of the library with
# only what the library names in its DEPS. It fails to link when the library calls into one
# it does not name, such as a library above it, which is how a cycle would start again.
function(vexo_link_alone library)
    get_target_property(kind ${library} TYPE)
    if(NOT kind STREQUAL "STATIC_LIBRARY" OR CMAKE_VERSION VERSION_LESS 3.24)
        return()
    endif()
    set(main ${CMAKE_BINARY_DIR}/link_alone/main.cpp)
    if(NOT EXISTS ${main})
        file(WRITE ${main} "int main()\n{\n    return 0;\n}\n")
    endif()
    add_executable(link_alone_${library} ${main})
    vexo_target_defaults(link_alone_${library})
    target_link_libraries(link_alone_${library} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
    set_target_properties(link_alone_${library} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_alone)
endfunction()
