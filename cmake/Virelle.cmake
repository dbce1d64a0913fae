# One static library per folder, built from the folder's sources, and one GoogleTest
# executable built from its tests/ folder.
function(virelle_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS;TEST_DEPENDS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})

    file(GLOB test_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp")
    if(test_sources)
        add_executable(${name}_tests ${test_sources})
        target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPENDS} GTest::gtest GTest::gmock
                              GTest::gtest_main)
        target_compile_definitions(${name}_tests PRIVATE
                                   VIRELLE_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
        gtest_discover_tests(${name}_tests DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
