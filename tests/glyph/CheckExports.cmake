# Fails unless LIBRARY defines exactly one dynamic symbol of its own: GetTTUnicodeGlyphIndex.
execute_process(COMMAND nm -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported)
foreach(line IN LISTS lines)
    # Version-definition entries (type A) are not functions.
    if(NOT line MATCHES " A ")
        list(APPEND exported "${line}")
    endif()
endforeach()
list(LENGTH exported count)
if(NOT count EQUAL 1 OR NOT exported MATCHES "_Z22GetTTUnicodeGlyphIndexP14CDeviceContextt")
    message(FATAL_ERROR "unexpected exports of ${LIBRARY}:\n${symbols}")
endif()
