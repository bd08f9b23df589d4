# Included by CTest (TEST_INCLUDE_FILES) for each tests/<area>/ executable: asks the
# executable for its test classes (tst_area --list) and adds one test per class, named
# <area>/<Class> and labelled with the area and with "core" or "widgets".
#
# Set by the including file: AREA, EXECUTABLE, TEST_ENVIRONMENT, TEST_TIMEOUT, CMAKE_PROGRAM.

if(NOT EXISTS "${EXECUTABLE}")
    add_test("${AREA}/NOT_BUILT" "${CMAKE_PROGRAM}" -E echo "${EXECUTABLE} has not been built")
    set_tests_properties("${AREA}/NOT_BUILT" PROPERTIES WILL_FAIL TRUE LABELS "${AREA}")
    return()
endif()

execute_process(COMMAND "${EXECUTABLE}" --list
    OUTPUT_VARIABLE listing RESULT_VARIABLE listed ERROR_VARIABLE listing_errors)
if(NOT listed EQUAL 0)
    add_test("${AREA}/LIST_FAILED" "${CMAKE_PROGRAM}" -E false)
    set_tests_properties("${AREA}/LIST_FAILED" PROPERTIES LABELS "${AREA}")
    message(WARNING "${EXECUTABLE} --list failed: ${listing_errors}")
    return()
endif()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*) (core|widgets)$")
        continue()
    endif()
    set(class "${CMAKE_MATCH_1}")
    set(kind "${CMAKE_MATCH_2}")
    add_test("${AREA}/${class}" "${EXECUTABLE}" "${class}")
    set_tests_properties("${AREA}/${class}" PROPERTIES
        LABELS "${AREA};${kind}"
        ENVIRONMENT "${TEST_ENVIRONMENT}"
        TIMEOUT "${TEST_TIMEOUT}")
    # These classes mount a folder that hangs on purpose (tests/support/SlowFolder.h). While
    # it hangs, anything else that walks the mount table (the automatic drive table, a
    # desktop trash client looking for the trash of every volume) would hang with it: they
    # run alone.
    if(class MATCHES "^(SlowShare|SlowShareCommands|DiskWait)Test$")
        set_tests_properties("${AREA}/${class}" PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()
