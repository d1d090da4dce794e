# SPDX-License-Identifier: MIT
# Warnings, sanitizers and the test helper shared by every target of the project.

set(QM_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual
    -Wformat=2 -Wundef)
# GCC 12 at -O3 warns falsely about "text" + std::string (its bug 105651), which fails an
# optimised build with -Werror; the warning is kept on every other compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    list(APPEND QM_WARNINGS -Wno-restrict)
endif()
if(QM_WERROR)
    list(APPEND QM_WARNINGS -Werror)
endif()

if(QM_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "QM_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
    endif()
    # Every library instrumented for coverage and the sanitizers, so that a fuzz target sees
    # inside every layer it runs; other programs link the coverage runtime without its main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
endif()

if(QM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# Debian's hardening: strong stack protection, and relocations read-only and bound at start-up.
# Fortified libc calls need the optimiser, and the sanitizers check those calls themselves, so a
# Debug or sanitizer build goes without them.
add_compile_options(-fstack-protector-strong)
add_link_options(-Wl,-z,relro -Wl,-z,now)
if(NOT QM_SANITIZE AND NOT QM_FUZZ)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()

# Applies the project's warnings to a target; the engine adds the conversion checks itself.
function(qm_target_warnings target)
    target_compile_options(${target} PRIVATE ${QM_WARNINGS})
endfunction()

# A library of one folder. Qt libraries get moc and the project's Qt defines.
function(qm_add_library target)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    qm_target_warnings(${target})
    if(ARG_QT)
        set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
        target_compile_definitions(${target} PUBLIC QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY)
    endif()
endfunction()

# The environment every test runs in: no real display, a fixed locale and time zone, and a
# private configuration folder so that nothing touches the user's own settings.
set(QM_TEST_ENVIRONMENT
    QT_QPA_PLATFORM=offscreen
    LANG=en_US.UTF-8
    LC_ALL=en_US.UTF-8
    TZ=America/New_York
    XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-config
    XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache
    QM_FIXTURES_DIR=${QM_FIXTURES_DIR})

# One GoogleTest executable per source folder. QT_MAIN gives it a main() that creates a
# QApplication on the offscreen platform, for tests of widgets.
function(qm_add_test target)
    cmake_parse_arguments(ARG "QT_MAIN" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${target} ${ARG_SOURCES})
    set_target_properties(${target} PROPERTIES AUTOMOC ON AUTORCC ON)
    target_compile_definitions(${target} PRIVATE QM_FIXTURES_DEFAULT_DIR="${QM_FIXTURES_DIR}")
    # Failed comparisons of Qt texts print the texts in every test program, not their bytes.
    target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/QtPrinting.h)
    if(ARG_QT_MAIN)
        target_link_libraries(${target} PRIVATE qm_testsupport_qtmain)
    else()
        target_link_libraries(${target} PRIVATE GTest::gtest_main)
    endif()
    target_link_libraries(${target} PRIVATE qm_testsupport GTest::gtest GTest::gmock ${ARG_LIBS})
    qm_target_warnings(${target})
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${QM_TEST_ENVIRONMENT}" TIMEOUT 600)
endfunction()

# Every target defined in a folder and the folders below it.
function(qm_collect_targets folder out)
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    foreach(subfolder ${subfolders})
        qm_collect_targets(${subfolder} below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Writes the target graph that scripts/check-includes.py checks the includes against: one line
# per target with sources, "name<TAB>folder<TAB>sources<TAB>links<TAB>links passed on", the
# lists as CMake writes them. A static library's private links appear among those it passes on
# as $<LINK_ONLY:...>; the check drops them.
function(qm_write_target_graph file)
    qm_collect_targets(${CMAKE_SOURCE_DIR} targets)
    set(lines)
    foreach(target ${targets})
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "UTILITY" OR type STREQUAL "INTERFACE_LIBRARY")
            continue()
        endif()
        get_target_property(folder ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        get_target_property(links ${target} LINK_LIBRARIES)
        get_target_property(passed ${target} INTERFACE_LINK_LIBRARIES)
        string(APPEND lines "${target}\t${folder}\t${sources}\t${links}\t${passed}\n")
    endforeach()
    file(WRITE ${file} "${lines}")
endfunction()
