# Helpers that give every framework, game and test target the same flags.
# Sources are picked up by folder: a subsystem folder is one library.

set(VEXO_WARNINGS -Wall -Wextra)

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

# vexo_library(<name> <folder> [DEPS libs...])
# Every .cpp below <folder> (recursively) belongs to the library. A folder with no
# sources yet gives an interface library so that dependants still link.
function(vexo_library name folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.c)
    if(sources)
        add_library(${name} STATIC ${sources})
        vexo_target_defaults(${name})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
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
