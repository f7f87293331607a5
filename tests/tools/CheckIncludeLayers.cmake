# Checks that the program's folders include one way: the engine (no Qt) at the bottom, then
# qel/controls, widgets/, properties/ and animation/ui/ (apart from each other), shell/, app/.
# A file may include its own folder or a lower one, never a higher one nor a sibling.
# Run as: cmake -DSOURCE_DIR=<repository> -P CheckIncludeLayers.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "SOURCE_DIR is not a folder: '${SOURCE_DIR}'")
endif()

# "folder:rank"; the longest folder that a path starts with names its layer.
set(layers
    platform:0 dib:0 qel/vector:0 qel/imageio:0 qel/transform:0 qel/framekit:0 model:0 glyph:0
    effects:0 animation:0 qel/controls:1 widgets:2 properties:3 animation/ui:3 shell:4 app:5)

# Sets out_var to the layer ("folder:rank") of the path, or empty when it is in none.
function(layer_of path out_var)
    set(best "")
    set(best_length 0)
    foreach(layer IN LISTS layers)
        string(REGEX REPLACE ":.*" "" folder "${layer}")
        string(LENGTH "${folder}" length)
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0 AND length GREATER best_length)
            set(best "${layer}")
            set(best_length ${length})
        endif()
    endforeach()
    set(${out_var} "${best}" PARENT_SCOPE)
endfunction()

set(globs)
foreach(layer IN LISTS layers)
    string(REGEX REPLACE ":.*" "" folder "${layer}")
    list(APPEND globs "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
endforeach()
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" ${globs})
list(REMOVE_DUPLICATES files)
if(NOT files)
    message(FATAL_ERROR "no sources under ${SOURCE_DIR}")
endif()

set(bad)
foreach(file IN LISTS files)
    layer_of("${file}" from)
    string(REGEX REPLACE ":.*" "" from_folder "${from}")
    string(REGEX REPLACE ".*:" "" from_rank "${from}")
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" header
                             "${line}")
        layer_of("${header}" to)
        if(to STREQUAL "" OR to STREQUAL from)
            continue()
        endif()
        string(REGEX REPLACE ":.*" "" to_folder "${to}")
        string(REGEX REPLACE ".*:" "" to_rank "${to}")
        # The engine's own order is not this check's business.
        if(from_rank EQUAL 0 AND to_rank EQUAL 0)
            continue()
        endif()
        if(to_rank GREATER_EQUAL from_rank)
            list(APPEND bad "${file} (${from_folder}) includes ${header} (${to_folder})")
        endif()
    endforeach()
endforeach()

list(LENGTH files count)
if(bad)
    list(LENGTH bad bad_count)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "${bad_count} includes the wrong way:\n  ${text}")
endif()
message(STATUS "${count} sources, every include one way")
