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

# The helpers in a test folder's support/ are built once, as the static library
# testsupport_<folder>, and linked by every test program that uses them.
# DEPS: what the helpers' own code needs; SUPPORT: the test folders whose
# helpers they build on. A folder's library must be declared before the
# folders that name it.
function(quorvane_test_support folder)
    cmake_parse_arguments(ARG "" "" "DEPS;SUPPORT" ${ARGN})
    string(REPLACE "/" "_" prefix "${folder}")
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/support/*.cpp")
    if(NOT sources OR TARGET testsupport_${prefix})
        return()
    endif()
    quorvane_test_support_libraries(used ${ARG_SUPPORT})
    add_library(testsupport_${prefix} STATIC ${sources})
    target_include_directories(testsupport_${prefix} PUBLIC "${CMAKE_SOURCE_DIR}/tests" "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(testsupport_${prefix} PUBLIC ${used} ${ARG_DEPS} GTest::gtest GTest::gmock)
endfunction()

# Sets out_var to the support libraries of the given test folders; a folder
# without support/ sources has none.
function(quorvane_test_support_libraries out_var)
    set(libraries "")
    foreach(folder ${ARGN})
        string(REPLACE "/" "_" prefix "${folder}")
        file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/support/*.cpp")
        if(NOT sources)
            continue()
        endif()
        if(NOT TARGET testsupport_${prefix})
            message(FATAL_ERROR "tests/${folder}/support is used before its folder's tests are declared")
        endif()
        list(APPEND libraries testsupport_${prefix})
    endforeach()
    set(${out_var} ${libraries} PARENT_SCOPE)
endfunction()

# One test program per test file, so that one failing suite names itself and
# a half-written file elsewhere does not stop the others from building.
# NO_WIDGETS: the folder's code links no widget library, and neither do its
# tests (they start a QGuiApplication). SUPPORT: other test folders whose
# support/ helpers the tests use.
function(quorvane_tests folder)
    cmake_parse_arguments(ARG "NO_WIDGETS" "" "DEPS;SUPPORT" ${ARGN})
    file(GLOB tests CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*_test.cpp")
    if(ARG_NO_WIDGETS)
        quorvane_test_support(${folder} DEPS ${ARG_DEPS} SUPPORT ${ARG_SUPPORT})
    else()
        quorvane_test_support(${folder} DEPS ${ARG_DEPS} Qt6::Test SUPPORT ${ARG_SUPPORT})
    endif()
    quorvane_test_support_libraries(support ${folder} ${ARG_SUPPORT})
    if(ARG_NO_WIDGETS)
        set(testsupport testsupport_gui)
    else()
        set(testsupport testsupport)
    endif()
    string(REPLACE "/" "_" prefix "${folder}")
    foreach(test ${tests})
        get_filename_component(base ${test} NAME_WE)
        set(target "${prefix}_${base}")
        add_executable(${target} ${test})
        target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
        target_link_libraries(${target} PRIVATE ${support} ${ARG_DEPS} ${testsupport} GTest::gtest GTest::gmock)
        add_test(NAME ${target} COMMAND ${target})
        set_tests_properties(${target} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUORVANE_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data"
            TIMEOUT 300)
    endforeach()
endfunction()
