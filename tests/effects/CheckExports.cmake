# Checks the dynamic symbols of libQelImgEffect.so: every effect class is exported whole
# (virtual table, copy constructor, assignment, destructor) and nothing outside the classes is.
# Run as: cmake -DLIBRARY=<path> -DNM=<nm> -P CheckExports.cmake
cmake_minimum_required(VERSION 3.25)

set(classes
    CGeneralEffect CShapeWipeEffect CGate3DEffect CFlip3DEffect CRandomWipeEffect
    CClockWipeEffect CStarWipeEffect CIrisWipeEffect CMosaicEffect CDirectionSenseMosaicEffect
    CSideRollEffect CThawingEffect CBarsEffect CNarrowBarsEffect CJalousieEffect
    CRowSpreadEffect CLinesWipeEffect CArcsWipeEffect CCirclesWipeEffect CDiamondWipeEffect
    CRotateRectangleEffect CRotateEffect CEyeOpenEffect CTurnPageEffect CWaveEffect
    CLightEffect CRotate3DEffect CMotionBlurEffect CSweepWipeEffect CQuatersSliderEffect
    CZoomEffect CGrayEffect CEmbossEffect CBrightnessContrastEffect CNoiseEffect)
list(LENGTH classes count)
if(NOT count EQUAL 35)
    message(FATAL_ERROR "the table lists ${count} classes")
endif()

execute_process(COMMAND ${NM} -D --defined-only -C ${LIBRARY}
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")

# Symbols the linker itself may define in any shared object.
set(toolchain _init _fini _edata _end __bss_start)
set(names)
set(bad)
foreach(line IN LISTS lines)
    if(line STREQUAL "")
        continue()
    endif()
    # "<address> <type> <demangled name>"
    string(REGEX REPLACE "^[0-9a-fA-F]* *[A-Za-z] " "" name "${line}")
    list(APPEND names "${name}")
    if(name IN_LIST toolchain)
        continue()
    endif()
    if(name MATCHES "^(vtable for |typeinfo for |typeinfo name for )?QelImgEffectLib::(C[A-Za-z0-9]+)")
        if(NOT CMAKE_MATCH_2 IN_LIST classes)
            list(APPEND bad "${name}")
        endif()
    else()
        list(APPEND bad "${name}")
    endif()
endforeach()
if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "unexpected exported symbols:\n  ${text}")
endif()

set(missing)
foreach(c IN LISTS classes)
    foreach(wanted "vtable for QelImgEffectLib::${c}"
                   "QelImgEffectLib::${c}::${c}(QelImgEffectLib::${c} const&)"
                   "QelImgEffectLib::${c}::operator=(QelImgEffectLib::${c} const&)"
                   "QelImgEffectLib::${c}::~${c}()")
        if(NOT wanted IN_LIST names)
            list(APPEND missing "${wanted}")
        endif()
    endforeach()
endforeach()
if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "missing exports:\n  ${text}")
endif()
list(LENGTH names total)
message(STATUS "${total} exported symbols, all of the ${count} effect classes")
