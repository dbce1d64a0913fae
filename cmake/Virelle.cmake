# Build time. Most of a test unit's parsing is the standard library and GoogleTest: well over
# 100,000 lines before a line of ours. The test programs share one precompiled header of them (the
# libraries' units, optimised further, gain nothing from one: their time goes to code generation).
# The project's own headers stay out, so that a change to one rebuilds only the units that include
# it (docs/build.md).
set(VIRELLE_PCH_STD
    <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
    <fstream> <functional> <map> <memory> <optional> <set> <string> <string_view> <unordered_map>
    <utility> <vector>)

# The libraries and test programs build from batches of their sources (one compilation per batch):
# a batch parses the headers its sources share once, and most of a unit's time is that parsing. A
# source's batch follows from its file name alone, so a new source meets only the sources of its own
# batch. The sources of a batch share their unnamed namespaces: docs/build.md says how to mend a
# clash.
option(VIRELLE_UNITY "Build the libraries and test programs from batches of their sources" ON)
set(VIRELLE_UNITY_BATCH_SIZE 8 CACHE STRING "Most sources in a batch, on average")

# Builds <target> from batches of its sources, when VIRELLE_UNITY is on.
function(virelle_batches target)
    if(NOT VIRELLE_UNITY)
        return()
    endif()
    # A power of two of batches, the fewest that hold the sources at the batch size on average: a
    # new source moves no other source, but at the rare step to twice as many batches.
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    set(batches 1)
    while(batches LESS 4096)
        math(EXPR room "${batches} * ${VIRELLE_UNITY_BATCH_SIZE}")
        if(NOT room LESS count)
            break()
        endif()
        math(EXPR batches "${batches} * 2")
    endwhile()
    foreach(source ${sources})
        get_filename_component(name "${source}" NAME)
        string(MD5 hash "${name}")
        string(SUBSTRING "${hash}" 0 6 hash)
        math(EXPR batch "0x${hash} % ${batches}")
        set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "batch${batch}")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # A class in an unnamed namespace is no fault when its source is one of a batch (GCC's own
    # warning).
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# The optimisation and debug flags of the test programs: GCC's optimisation for debugging (-Og: a
# fifth less compile time than -O1 for the same run time of the tests, which spend it in the
# libraries and the system, and the same flow analyses behind the warnings) and line tables; a build
# that only checks that the code compiles without warnings (scripts/build-clang.sh) sets "-O0;-g0".
set(VIRELLE_TEST_CODE_FLAGS "-Og;-g1" CACHE STRING "Optimisation and debug flags of the test programs")

# The one precompiled header of every test program. Its flags match theirs exactly (a header
# precompiled with other optimisation, debug or position-independence settings is not used): the
# test programs build position-independent like the Qt libraries some of them use.
add_library(virelle_test_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/Empty.cpp")
target_link_libraries(virelle_test_pch PRIVATE GTest::gtest)
target_compile_options(virelle_test_pch PRIVATE -fPIC ${VIRELLE_TEST_CODE_FLAGS})
target_precompile_headers(virelle_test_pch PRIVATE ${VIRELLE_PCH_STD} <random> <sstream> <gtest/gtest.h>)

# Builds the test program <target> the way all test programs build: VIRELLE_TEST_CODE_FLAGS (they
# are over half of the build), the shared precompiled header, batches of sources.
function(virelle_test_program target)
    target_compile_options(${target} PRIVATE -fPIC ${VIRELLE_TEST_CODE_FLAGS})
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM virelle_test_pch)
    virelle_batches(${target})
endfunction()

# The one precompiled header of the libraries (the standard library headers, a quarter to a third
# of a library unit's time; port_gui adds the Qt headers in its own).
add_library(virelle_library_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/Empty.cpp")
target_precompile_headers(virelle_library_pch PRIVATE ${VIRELLE_PCH_STD})

# Builds the library <target> the way the libraries build: the libraries' precompiled header (but
# with OWN_PCH) and, with BATCHES, batches of its sources (the libraries whose sources build
# together; docs/build.md). The library functions pass their whole argument list: the other
# keywords and their values are left unparsed here.
function(virelle_library_build target)
    cmake_parse_arguments(ARG "BATCHES;OWN_PCH" "" "" ${ARGN})
    if(NOT ARG_OWN_PCH)
        set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM virelle_library_pch)
    endif()
    if(ARG_BATCHES)
        virelle_batches(${target})
    endif()
endfunction()

# One static library per folder, built from the folder's sources, and one GoogleTest
# executable built from its tests/ folder.
function(virelle_library name)
    cmake_parse_arguments(ARG "GUI_TESTS;BATCHES;OWN_PCH" "" "DEPENDS;PRIVATE_DEPENDS;TEST_DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_library(${name} STATIC ${sources} "${PROJECT_SOURCE_DIR}/cmake/Empty.cpp")
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    virelle_library_build(${name} ${ARGN})
    set(gui "")
    if(ARG_GUI_TESTS)
        set(gui GUI)
    endif()
    virelle_folder_tests(${name} "${CMAKE_CURRENT_SOURCE_DIR}" ${name} TEST_DEPENDS ${ARG_TEST_DEPENDS} ${gui})
endfunction()

# One static library built from several subsystem folders that call one another by design
# (model: account, totals, group; ui: dialogs, views), with one test executable per folder.
function(virelle_folders_library name)
    cmake_parse_arguments(ARG "GUI_TESTS;BATCHES;OWN_PCH" "" "FOLDERS;DEPENDS;PRIVATE_DEPENDS;TEST_DEPENDS" ${ARGN})
    set(sources "")
    foreach(folder ${ARG_FOLDERS})
        file(GLOB folder_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
        list(APPEND sources ${folder_sources})
    endforeach()
    add_library(${name} STATIC ${sources} "${PROJECT_SOURCE_DIR}/cmake/Empty.cpp")
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    virelle_library_build(${name} ${ARGN})
    foreach(folder ${ARG_FOLDERS})
        string(REPLACE "/" "_" suffix "${folder}")
        set(gui "")
        if(ARG_GUI_TESTS)
            set(gui GUI)
        endif()
        virelle_folder_tests(${name}_${suffix} "${CMAKE_CURRENT_SOURCE_DIR}/${folder}" ${name}
                             TEST_DEPENDS ${ARG_TEST_DEPENDS} ${gui})
    endforeach()
endfunction()

# The test executable of one folder, when its tests/ folder holds sources. GUI tests run
# headless on Qt's offscreen platform.
function(virelle_folder_tests test_name folder library)
    cmake_parse_arguments(ARG "GUI" "" "TEST_DEPENDS" ${ARGN})
    file(GLOB test_sources CONFIGURE_DEPENDS "${folder}/tests/*.cpp")
    if(NOT test_sources)
        return()
    endif()
    add_executable(${test_name}_tests ${test_sources})
    target_link_libraries(${test_name}_tests PRIVATE ${library} ${ARG_TEST_DEPENDS} GTest::gtest GTest::gmock
                          GTest::gtest_main)
    target_compile_definitions(${test_name}_tests PRIVATE VIRELLE_TEST_DATA="${folder}/tests/data")
    virelle_test_program(${test_name}_tests)
    if(ARG_GUI)
        # Tests named WindowSystem* need real window-system events: they run under Xvfb only
        # (virelle_window_system_tests).
        gtest_discover_tests(${test_name}_tests DISCOVERY_TIMEOUT 300 TEST_FILTER "-WindowSystem*"
                             PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    else()
        gtest_discover_tests(${test_name}_tests DISCOVERY_TIMEOUT 300)
    endif()
endfunction()

# The WindowSystem* tests of a test executable, run on a virtual X server with the pointer driven
# by xdotool (scripts/install-deps.sh installs both), one ctest entry "<executable>_xvfb".
function(virelle_window_system_tests test_target)
    target_link_libraries(${test_target} PRIVATE port_gui_window_system)
    add_test(NAME ${test_target}_xvfb
             COMMAND xvfb-run -a -s "-screen 0 1280x800x24" "$<TARGET_FILE:${test_target}>"
                     "--gtest_filter=WindowSystem*")
    # xvfb-run -a picks the first display number free at its start: two started together can pick
    # the same one, and one program then finds no server. The virtual X servers run one at a time.
    set_tests_properties(${test_target}_xvfb PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb" TIMEOUT 900
                                                        RESOURCE_LOCK xvfb_display)
endfunction()
