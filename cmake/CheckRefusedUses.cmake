# Compiles SOURCE once per case: case 0 must build without a warning, cases 1 to LAST must each be
# refused by the compiler (a raw use the types forbid). Run by ctest: cmake -DCOMPILER=...
# -DSOURCE=... -DROOT=... -DLAST=n -DMACRO=NAME -P CheckRefusedUses.cmake
foreach(case RANGE 0 ${LAST})
    if(case EQUAL 0)
        set(strict -Werror)
    else()
        set(strict)
    endif()
    execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${strict} -I${ROOT} -D${MACRO}=${case} ${SOURCE}
                    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(case EQUAL 0 AND NOT result EQUAL 0)
        message(FATAL_ERROR "The sound uses of ${SOURCE} do not build:\n${out}")
    endif()
    if(case GREATER 0)
        if(result EQUAL 0)
            message(FATAL_ERROR "Case ${case} of ${SOURCE} builds: a raw use of the type is not refused")
        endif()
        if(NOT out MATCHES "deleted|no match|invalid operands|ambiguous|cannot convert|no viable")
            message(FATAL_ERROR "Case ${case} of ${SOURCE} fails for another reason:\n${out}")
        endif()
    endif()
endforeach()
