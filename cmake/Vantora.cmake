# Shared helpers for the project's targets.

# vantora_library(NAME FOLDER [DEPS...]): a static library of every source under FOLDER.
# Sources named in VANTORA_EXCLUDE_SOURCES (absolute paths) are left to another target.
function(vantora_library name folder)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
         ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(VANTORA_EXCLUDE_SOURCES)
        list(REMOVE_ITEM srcs ${VANTORA_EXCLUDE_SOURCES})
    endif()
    set(cpps ${srcs})
    list(FILTER cpps INCLUDE REGEX "\\.cpp$")
    if(cpps)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        # Headers only so far.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# vantora_test(NAME FOLDER [DEPS...]): one GoogleTest executable of every test source under
# tests/FOLDER, registered with CTest.
function(vantora_test name folder)
    find_package(GTest REQUIRED)
    include(GoogleTest)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
    # Test bodies need no optimisation; the code under test keeps its own flags. With the
    # sanitizers on, -O2 -g tripled the build time of the suite.
    target_compile_options(${name} PRIVATE -O0 -g1)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <vector> <string> <memory>
                              <algorithm> <cstring> <cstdint>)
    target_compile_definitions(${name} PRIVATE
        VANTORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VANTORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 600)
endfunction()
