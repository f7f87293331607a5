# Fails unless the two saved projects hold the same bytes. A project that a skipped run did not
# save skips the check.
foreach(file IN ITEMS "${FIRST}" "${SECOND}")
    if(NOT EXISTS "${file}")
        message("${file} was not saved on this machine")
        return()
    endif()
endforeach()
execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${FIRST}" "${SECOND}"
                RESULT_VARIABLE differ)
if(differ)
    message(FATAL_ERROR "The projects saved offscreen and under X differ:\n  ${FIRST}\n  ${SECOND}")
endif()
message("Both window systems saved the same project bytes")
