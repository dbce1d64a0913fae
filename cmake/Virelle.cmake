# One static library per folder, built from the folder's sources, and one GoogleTest
# executable built from its tests/ folder.
function(virelle_library name)
    cmake_parse_arguments(ARG "GUI_TESTS" "" "DEPENDS;PRIVATE_DEPENDS;TEST_DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_library(${name} STATIC ${sources} "${PROJECT_SOURCE_DIR}/cmake/Empty.cpp")
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
    set(gui "")
    if(ARG_GUI_TESTS)
        set(gui GUI)
    endif()
    virelle_folder_tests(${name} "${CMAKE_CURRENT_SOURCE_DIR}" ${name} TEST_DEPENDS ${ARG_TEST_DEPENDS} ${gui})
endfunction()

# One static library built from several subsystem folders that call one another by design
# (model: account, totals, group; ui: dialogs, views), with one test executable per folder.
function(virelle_folders_library name)
    cmake_parse_arguments(ARG "GUI_TESTS" "" "FOLDERS;DEPENDS;PRIVATE_DEPENDS;TEST_DEPENDS" ${ARGN})
    set(sources "")
    foreach(folder ${ARG_FOLDERS})
        file(GLOB folder_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
        list(APPEND sources ${folder_sources})
    endforeach()
    add_library(${name} STATIC ${sources} "${PROJECT_SOURCE_DIR}/cmake/Empty.cpp")
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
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
    # Test programs build with light optimisation and line tables only: they are over a third of
    # the build and run in seconds either way.
    target_compile_options(${test_name}_tests PRIVATE -O1 -g1)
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
