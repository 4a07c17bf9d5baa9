# One static library per source folder. Sources are picked up by glob so that a
# new class needs no edit here; a folder without sources yet becomes an
# interface target so that its dependants link all the same.
function(quorvane_library name folder)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp"
        "${CMAKE_SOURCE_DIR}/src/${folder}/*.h"
        "${CMAKE_SOURCE_DIR}/src/${folder}/*.qrc")
    set(cpp ${sources})
    list(FILTER cpp INCLUDE REGEX "\\.cpp$")
    if(cpp)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# One test program per test file, so that one failing suite names itself and
# a half-written file elsewhere does not stop the others from building.
# NO_WIDGETS: the folder's code links no widget library, and neither do its
# tests (they start a QGuiApplication). SUPPORT: other test folders whose
# support/ helpers the tests use.
function(quorvane_tests folder)
    cmake_parse_arguments(ARG "NO_WIDGETS" "" "DEPS;SUPPORT" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*_test.cpp")
    set(support_folders ${folder} ${ARG_SUPPORT})
    set(support "")
    foreach(f ${support_folders})
        file(GLOB found CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${f}/support/*.cpp")
        list(APPEND support ${found})
    endforeach()
    if(ARG_NO_WIDGETS)
        set(testsupport testsupport_gui)
    else()
        set(testsupport testsupport)
    endif()
    string(REPLACE "/" "_" prefix "${folder}")
    foreach(test ${tests})
        get_filename_component(base ${test} NAME_WE)
        set(target "${prefix}_${base}")
        add_executable(${target} ${test} ${support})
        target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
        target_link_libraries(${target} PRIVATE ${ARG_DEPS} ${testsupport} GTest::gtest GTest::gmock)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVANE_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data"
            TIMEOUT 300)
    endforeach()
endfunction()
