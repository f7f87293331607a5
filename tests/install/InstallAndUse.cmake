# Installs the build into PREFIX, checks each library's version links, then compiles, links and
# runs a client against the installed library and headers alone.
# Run as: cmake -DBUILD_DIR= -DPREFIX= -DWORK_DIR= -DCLIENT_DIR= -DCXX= -DCXX_FLAGS=
#               -DAGG_INCLUDE_DIRS= -DLIBDIR= -DINCLUDEDIR= -P InstallAndUse.cmake
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed:\n${out}")
endif()

set(lib ${PREFIX}/${LIBDIR})
set(include ${PREFIX}/${INCLUDEDIR}/vantora)

# libNAME.so -> libNAME.so.N -> libNAME.so.N.M.P, the last a file.
function(check_version_links name)
    set(link ${lib}/lib${name}.so)
    if(NOT IS_SYMLINK ${link})
        message(FATAL_ERROR "${link} is not a link")
    endif()
    file(READ_SYMLINK ${link} soname)
    if(NOT soname MATCHES "^lib${name}\\.so\\.[0-9]+$" OR NOT IS_SYMLINK ${lib}/${soname})
        message(FATAL_ERROR "${link} -> ${soname}, not to the link of the library's version")
    endif()
    file(READ_SYMLINK ${lib}/${soname} real)
    if(NOT real MATCHES "^${soname}\\.[0-9]+\\.[0-9]+$" OR IS_SYMLINK ${lib}/${real}
       OR NOT EXISTS ${lib}/${real})
        message(FATAL_ERROR "${soname} -> ${real}, not to the library's file")
    endif()
endfunction()

# Builds CLIENT_DIR/SOURCE with the include folder, AGG's headers and the library, and runs it.
function(build_and_run source library)
    get_filename_component(name ${source} NAME_WE)
    set(program ${WORK_DIR}/${name})
    set(agg)
    foreach(dir IN LISTS AGG_INCLUDE_DIRS)
        list(APPEND agg -isystem ${dir})
    endforeach()
    execute_process(COMMAND ${CXX} -std=c++20 ${CXX_FLAGS} -I${include} ${agg}
                            ${CLIENT_DIR}/${source} -o ${program}
                            -L${lib} -l${library} -Wl,-rpath,${lib}
                    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${source} does not build against the installed ${library}:\n${out}")
    endif()
    execute_process(COMMAND ${program} OUTPUT_VARIABLE out ERROR_VARIABLE out
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${name} failed (${result}):\n${out}")
    endif()
    message(STATUS "${name}: ${out}")
endfunction()

check_version_links(QelImgEffect)
check_version_links(QelMultilingualFont)
build_and_run(EffectClient.cpp QelImgEffect)
build_and_run(GlyphClient.cpp QelMultilingualFont)
