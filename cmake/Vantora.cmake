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

# vantora_gui_library(NAME FOLDER [DEPS...]): vantora_library for a folder of Qt widgets, with moc.
function(vantora_gui_library name folder)
    vantora_library(${name} ${folder} ${ARGN})
    # moc reads only the folder's own headers, so it need not wait for the libraries below.
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTOGEN_ORIGIN_DEPENDS OFF)
endfunction()

# vantora_install_headers(HEADER...): installs each header (a path from the source root) and
# every header of ours that it includes, followed from include to include, under
# include/vantora/ with the same paths, so they include each other there as they do here.
function(vantora_install_headers)
    include(GNUInstallDirs)
    set(pending ${ARGN})
    set(done)
    while(pending)
        list(POP_FRONT pending header)
        if(header IN_LIST done)
            continue()
        endif()
        list(APPEND done ${header})
        set(path ${CMAKE_SOURCE_DIR}/${header})
        # A new include in the header reaches the install rules at the next build.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
        get_filename_component(folder ${header} DIRECTORY)
        install(FILES ${path} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/vantora/${folder})
        file(STRINGS ${path} includes REGEX "^#include \"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
            list(APPEND pending ${included})
        endforeach()
    endwhile()
endfunction()

# The libraries under test carry both sanitizers. The test bodies keep AddressSanitizer (their
# buffers keep their red zones) but not the undefined-behaviour checks of their own arithmetic,
# which cost a third of the suite's build. Inline and template code of the engine's headers that
# a test body compiles goes without those checks too, and the linker may keep that unchecked copy
# for the libraries' own calls.
if(VANTORA_SANITIZE)
    set(VANTORA_TEST_BODY_FLAGS -fno-sanitize=undefined)
endif()

# vantora_test_body(TARGET PCH LIBS... HEADERS...): what every test executable's own sources
# share: the include folders, the definitions, the flags and the precompiled HEADERS, made
# once in PCH (an empty test executable with those flags and the LIBS' definitions) for all
# the executables that name it, not once for each: the Qt headers' took 13 CPU-seconds each
# time.
function(vantora_test_body target pch)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "LIBS;HEADERS")
    if(NOT TARGET ${pch})
        set(source ${CMAKE_BINARY_DIR}/tests/${pch}.cpp)
        file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
        add_executable(${pch} EXCLUDE_FROM_ALL ${source})
        target_link_libraries(${pch} PRIVATE ${arg_LIBS})
        vantora_test_flags(${pch})
        target_precompile_headers(${pch} PRIVATE ${arg_HEADERS})
    endif()
    vantora_test_flags(${target})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_definitions(${target} PRIVATE
        VANTORA_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VANTORA_BINARY_DIR="${CMAKE_BINARY_DIR}")
    target_precompile_headers(${target} REUSE_FROM ${pch})
    # Eight test sources to one compiler run: they share most of what they instantiate, which
    # took the GUI tests' build from 150 to 57 CPU-seconds. Helpers in a test source's unnamed
    # namespace need names of their own within its executable; a helper that several sources
    # need belongs in their folder's test-support header.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    # GCC takes the sources a unity source includes for headers, and warns of a test class
    # derived from its source's own fixture in an unnamed namespace as if other files saw both.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Test bodies need no optimisation; the code under test keeps its own flags. With the
# sanitizers on, -O2 -g tripled the build time of the suite.
set(VANTORA_UNOPTIMISED_FLAGS -O0 -g1)
function(vantora_test_flags target)
    target_compile_options(${target} PRIVATE ${VANTORA_UNOPTIMISED_FLAGS} ${VANTORA_TEST_BODY_FLAGS})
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
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
    vantora_test_body(${name} vantora_gtest_pch LIBS GTest::gtest
                      HEADERS <gtest/gtest.h> <vector> <string> <memory> <algorithm> <cstring>
                              <cstdint>)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                         DISCOVERY_TIMEOUT 120 PROPERTIES TIMEOUT 600)
endfunction()

# vantora_qtest(NAME FOLDER [DEPS...]): one QtTest executable of every test source under
# tests/FOLDER; each source registers its test classes with VANTORA_QTEST(Class) (see
# tests/common/QtTestRegistry.h), and each class becomes one CTest test run offscreen.
function(vantora_qtest name folder)
    find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp
         ${CMAKE_SOURCE_DIR}/tests/${folder}/*.h)
    set(cpps ${srcs})
    list(FILTER cpps INCLUDE REGEX "\\.cpp$")
    if(NOT cpps)
        return()
    endif()
    add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/common/QtTestMain.cpp
                   ${CMAKE_SOURCE_DIR}/tests/common/QtTestRegistry.h
                   ${CMAKE_SOURCE_DIR}/tests/common/UrlCatcher.h)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARGN} Qt6::Widgets Qt6::Test)
    # Parsing the Qt headers was most of each GUI test's build. QtTest's headers stay out: they
    # name the test's own folders, which differ from executable to executable.
    vantora_test_body(${name} vantora_qtest_pch LIBS Qt6::Widgets
                      HEADERS <QtWidgets> <vector> <string> <memory> <algorithm>)
    set(classes)
    foreach(src IN LISTS cpps)
        file(STRINGS ${src} lines REGEX "^VANTORA_QTEST\\(")
        foreach(line IN LISTS lines)
            string(REGEX REPLACE "^VANTORA_QTEST\\(([A-Za-z0-9_]+)\\).*" "\\1" cls "${line}")
            list(APPEND classes ${cls})
        endforeach()
    endforeach()
    foreach(cls IN LISTS classes)
        add_test(NAME ${name}.${cls} COMMAND ${name} ${cls})
        set_tests_properties(${name}.${cls} PROPERTIES TIMEOUT 600
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/common/lsan.supp")
    endforeach()
endfunction()

