# callwright_add_test(<name> SOURCES <files...> LIBS <targets...> [THREADED]
#                     [CASE_PER_PROCESS])
#
# One GoogleTest executable. Its cases run together in one process, as one CTest
# test: starting a process (and, in the sanitizer builds, its run-time) for each
# case costs far more than most cases. They run in a shuffled order, its seed
# written out first (tests/ShuffleSeedNote.cpp), so that a case that depends on
# what another left behind fails, and fails again with --gtest_random_seed.
# CASE_PER_PROCESS gives each case a process of its own, for a suite whose cases
# cannot share one (process-wide state that a case cannot put back). THREADED
# marks a suite whose threads the ThreadSanitizer build checks (ctest -L threaded).
include(GoogleTest)

# Every THREADED suite: the ThreadSanitizer build builds just these.
add_custom_target(threaded_tests)

function(callwright_add_test name)
    cmake_parse_arguments(ARG "THREADED;CASE_PER_PROCESS" "" "SOURCES;LIBS" ${ARGN})
    # Writes the shuffled order's seed; made by the first suite, under tests/,
    # where GoogleTest is found.
    if(NOT TARGET callwright_shuffle_seed_note)
        add_library(callwright_shuffle_seed_note OBJECT
            ${PROJECT_SOURCE_DIR}/tests/ShuffleSeedNote.cpp)
        target_link_libraries(callwright_shuffle_seed_note PRIVATE GTest::gtest)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} callwright_shuffle_seed_note
        GTest::gtest GTest::gmock GTest::gtest_main)
    # The shared headers, where the suite's code model is theirs: Qt makes
    # its programs position-independent code, not executables.
    if(TARGET callwright_test_pch)
        callwright_qt_of(qt ${ARG_LIBS})
        if(qt STREQUAL "Widgets" AND TARGET callwright_qt_test_pch)
            target_precompile_headers(${name} REUSE_FROM callwright_qt_test_pch)
        elseif(qt STREQUAL "")
            target_precompile_headers(${name} REUSE_FROM callwright_test_pch)
        endif()
    endif()
    set(label unit)
    if(ARG_THREADED)
        set(label threaded)
        add_dependencies(threaded_tests ${name})
    endif()
    if(ARG_CASE_PER_PROCESS)
        # One label per suite: gtest_discover_tests flattens a list of labels
        # into the property list, and ctest -L takes a regular expression anyway.
        gtest_discover_tests(${name}
            DISCOVERY_MODE PRE_TEST
            PROPERTIES LABELS ${label} TIMEOUT 120)
        return()
    endif()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 --gtest_shuffle)
    set_tests_properties(${name} PROPERTIES LABELS ${label} TIMEOUT 900)
endfunction()

# callwright_add_fuzz_target(<name> SOURCES <files...> LIBS <targets...> CORPUS <dir>)
#
# A libFuzzer target, also run as a test for CALLWRIGHT_FUZZ_SECONDS from its seed corpus.
function(callwright_add_fuzz_target name)
    if(NOT CALLWRIGHT_FUZZ)
        return()
    endif()
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
    add_test(NAME ${name}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                $<TARGET_FILE:${name}> -max_total_time=${CALLWRIGHT_FUZZ_SECONDS}
                -rss_limit_mb=2048 -print_final_stats=1 ${work} ${ARG_CORPUS})
    set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600
        FIXTURES_REQUIRED ${name}-corpus)
    add_test(NAME ${name}-corpus COMMAND ${CMAKE_COMMAND} -E make_directory ${work})
    set_tests_properties(${name}-corpus PROPERTIES FIXTURES_SETUP ${name}-corpus LABELS fuzz)
endfunction()

# callwright_add_xvfb_test(<name> <target> <gtest filter> <lsan suppressions>):
# the target's tests that match the filter again on an X server of their own
# (Xvfb, 1024x768), so that what they draw is what a screen shows. Nothing
# when xvfb-run is not installed.
function(callwright_add_xvfb_test name target filter suppressions)
    find_program(CALLWRIGHT_XVFB_RUN xvfb-run)
    if(NOT CALLWRIGHT_XVFB_RUN)
        return()
    endif()
    add_test(NAME ${name}
        COMMAND ${CALLWRIGHT_XVFB_RUN} -a -s "-screen 0 1024x768x24"
                $<TARGET_FILE:${target}> --gtest_filter=${filter} --gtest_shuffle)
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=xcb;LSAN_OPTIONS=suppressions=${suppressions}"
        LABELS unit TIMEOUT 120)
endfunction()
