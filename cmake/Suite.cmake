# Helpers shared by every folder of the suite.

# suite_add_test(NAME <name> LABEL <folder> SOURCES ... [LIBS ...] [QT] [PRIVATE_NETWORK]
#   [KIND unit|program])
# One test program per unit; ctest labels it after its folder, and `unit` (a
# quick test of one part, `ctest -L unit`) or `program` (the whole program's
# objects: the application, its pages and dialogs). KIND overrides the kind
# that the folder gives.
# QT: the program runs on Qt's offscreen platform and may use Qt itself.
# PRIVATE_NETWORK: the program runs in a network namespace of its own
# (tests/link/PrivateNetwork.cpp), for the fixed discovery and
# registration-server ports.
set(suite_program_labels app pages dialogs)
# Sources that many programs share (the test mains, the skip report, the
# build's folders, the private network) are compiled once, into an object library each, instead of
# once per program. suite_shared_sources(<own_var> <objects_var> sources...)
# splits a program's sources into its own and those object libraries.
function(suite_shared_sources own_var objects_var)
  set(own)
  set(objects)
  foreach(source ${ARGN})
    get_filename_component(path ${source} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${path})
    if(rel STREQUAL "tests/SkipReport.cpp")
      set(libs GTest::gtest)
    elseif(rel STREQUAL "tests/support/SuitePaths.cpp")
      set(libs)
    elseif(rel STREQUAL "tests/support/QtTestMain.cpp")
      set(libs GTest::gtest Qt6::Widgets)
    elseif(rel STREQUAL "tests/support/CoreTestMain.cpp")
      set(libs GTest::gtest Qt6::Core)
    elseif(rel STREQUAL "tests/link/PrivateNetwork.cpp" OR rel STREQUAL "fuzz/CorpusReplay.cpp")
      set(libs)
    elseif(rel STREQUAL "tests/pages/SetupTestResources.cpp")
      set(libs platform_ui resources_setup)
    else()
      list(APPEND own ${source})
      continue()
    endif()
    string(MAKE_C_IDENTIFIER "shared_${rel}" target)
    if(NOT TARGET ${target})
      add_library(${target} OBJECT ${path})
      target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
      target_link_libraries(${target} PRIVATE ${libs})
    endif()
    list(APPEND objects ${target})
  endforeach()
  set(${own_var} ${own} PARENT_SCOPE)
  set(${objects_var} ${objects} PARENT_SCOPE)
endfunction()

# suite_test_pch(<target> [QT]): the target, a test program or fixture,
# reuses precompiled headers compiled once for all of them: the test
# framework and the standard library (tests/support/UnitPch.h), with Qt's
# widgets for those that drive windows (tests/support/TestPch.h). Headers
# compiled position-independent serve only code compiled alike, so the test
# programs are all compiled -fPIC, as Qt makes those that link it. The
# headers are named as code includes them, not by their path, so that the
# header CMake generates around them is the same in every checkout and the
# compiler cache serves another checkout's precompiled headers.
#
# clang writes the checkout's path into a precompiled header, so a cache
# could not serve another checkout from it; without one clang still
# compiles these programs in about half the time gcc needs with one.
function(suite_test_pch target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  cmake_parse_arguments(P "QT" "" "" ${ARGN})
  if(P_QT)
    set(donor suite_test_pch)
  else()
    set(donor suite_unit_pch)
  endif()
  if(NOT TARGET ${donor})
    find_package(GTest REQUIRED)
    add_library(${donor} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/TestPch.cpp)
    target_include_directories(${donor} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock)
    if(P_QT)
      target_link_libraries(${donor} PRIVATE Qt6::Widgets)
      target_precompile_headers(${donor} PRIVATE [["tests/support/TestPch.h"]])
    else()
      target_precompile_headers(${donor} PRIVATE [["tests/support/UnitPch.h"]])
    endif()
  endif()
  target_compile_options(${target} PRIVATE -fPIC)
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

function(suite_add_test)
  cmake_parse_arguments(T "QT;PRIVATE_NETWORK" "NAME;LABEL;KIND" "SOURCES;LIBS" ${ARGN})
  if(NOT T_KIND)
    if(T_LABEL IN_LIST suite_program_labels)
      set(T_KIND program)
    else()
      set(T_KIND unit)
    endif()
  endif()
  find_package(GTest REQUIRED)
  if(T_PRIVATE_NETWORK)
    list(APPEND T_SOURCES ${PROJECT_SOURCE_DIR}/tests/link/PrivateNetwork.cpp)
  endif()
  suite_shared_sources(sources objects ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/SkipReport.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/SuitePaths.cpp)
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE ${objects} ${T_LIBS} platform_test_services GTest::gtest GTest::gmock GTest::gtest_main)
  if(SUITE_TEST_LABELS AND NOT T_LABEL IN_LIST SUITE_TEST_LABELS)
    # A build that runs only some labels builds only their programs; the
    # others stay defined, so that their folders configure as they are.
    set_target_properties(${T_NAME} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE Qt6::Widgets)
    suite_test_pch(${T_NAME} QT)
  else()
    suite_test_pch(${T_NAME})
  endif()
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0" "UBSAN_OPTIONS=print_stacktrace=1")
  # Settings and install folder of a test stay under the build folder, never
  # in the user's own configuration.
  list(APPEND env "XDG_CONFIG_HOME=${PROJECT_BINARY_DIR}/test-home/${T_NAME}/config"
    "XDG_DATA_HOME=${PROJECT_BINARY_DIR}/test-home/${T_NAME}/data")
  if(T_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # A skipped test is reported as skipped, not passed (tests/SkipReport.cpp).
  set_tests_properties(${T_NAME} PROPERTIES LABELS "${T_LABEL};${T_KIND}" ENVIRONMENT "${env}" TIMEOUT 300
    SKIP_REGULAR_EXPRESSION "\\[ SOME SKIPPED \\]")
endfunction()

# suite_add_fuzzer(NAME <name> SOURCES ... LIBS ... CORPUS <dir>)
# With SUITE_FUZZ it is a libFuzzer program; otherwise the same entry point
# is linked to a driver that replays the seed corpus as an ordinary test.
function(suite_add_fuzzer)
  cmake_parse_arguments(F "" "NAME;CORPUS" "SOURCES;LIBS" ${ARGN})
  if(SUITE_FUZZ)
    add_executable(${F_NAME} ${F_SOURCES})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
  else()
    suite_shared_sources(sources objects ${F_SOURCES} ${PROJECT_SOURCE_DIR}/fuzz/CorpusReplay.cpp)
    add_executable(${F_NAME} ${sources})
    target_link_libraries(${F_NAME} PRIVATE ${objects})
    if(SUITE_TESTS AND (NOT SUITE_TEST_LABELS OR "fuzz" IN_LIST SUITE_TEST_LABELS))
      add_test(NAME ${F_NAME}_corpus COMMAND ${F_NAME} ${F_CORPUS})
      set_tests_properties(${F_NAME}_corpus PROPERTIES LABELS "fuzz;unit" TIMEOUT 300)
    else()
      # The replay programs are tests: a build that does not run them does
      # not build them.
      set_target_properties(${F_NAME} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
  endif()
  target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
  target_include_directories(${F_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# suite_static_library(<name> sources...): stateless codecs linked statically
# into every deliverable that needs them, hidden from their exports.
function(suite_static_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
endfunction()

# suite_shared_library(<name> NAMESPACE <namespace> SOURCES ... [LIBS ...])
# One of the suite's shared libraries (Plinto, Ferrock, Quenby, Tessaly,
# Morrik): built with hidden visibility, so that only what carries its export
# macro leaves it; the macro <NAME>_EXPORT comes from the generated header
# "<name>Export.h"; its code lives in namespace <namespace>, so that two
# libraries may both have a CPTZCtrl and load into one program. A test checks
# that the library exports nothing outside that namespace.
include(GenerateExportHeader)
function(suite_shared_library name)
  cmake_parse_arguments(L "" "NAMESPACE" "SOURCES;LIBS" ${ARGN})
  if(NOT L_NAMESPACE)
    message(FATAL_ERROR "suite_shared_library(${name}): NAMESPACE is required")
  endif()
  add_library(${name} SHARED ${L_SOURCES})
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  generate_export_header(${name} EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/${name}Export.h)
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}> $<BUILD_INTERFACE:${CMAKE_CURRENT_BINARY_DIR}>)
  target_link_libraries(${name} PRIVATE ${L_LIBS})
  # Hidden visibility leaves out what the code declares; the standard
  # library's own templates, instantiated here, keep theirs, and a compiler
  # that does not inline them would export them. The linker keeps only the
  # namespace (its functions, data, tables, type information and thunks).
  string(LENGTH ${L_NAMESPACE} length)
  set(ns "${length}${L_NAMESPACE}")
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
  file(CONFIGURE OUTPUT ${map} CONTENT
    "{\n  global: _ZN${ns}*; _ZNK${ns}*; _ZT[VITS]N${ns}*; _ZTh*N${ns}*; _ZTv*N${ns}*;\n  local: *;\n};\n")
  target_link_options(${name} PRIVATE -Wl,--version-script=${map})
  set_target_properties(${name} PROPERTIES LINK_DEPENDS ${map})
  if(SUITE_TESTS AND NOT SUITE_FUZZ AND (NOT SUITE_TEST_LABELS OR "build" IN_LIST SUITE_TEST_LABELS))
    add_test(NAME ${name}_exports
      COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-exports.sh $<TARGET_FILE:${name}> ${L_NAMESPACE})
    set_tests_properties(${name}_exports PROPERTIES LABELS build)
  endif()
endfunction()

# suite_add_other_fonts_test(<test>): runs <test> once more on a desktop
# whose font preferences differ (tests/OtherDesktopFonts.conf): what the
# program shows must not depend on them.
function(suite_add_other_fonts_test name)
  if(NOT TEST ${name})
    return() # a build that runs only some labels left the test out
  endif()
  get_test_property(${name} ENVIRONMENT env)
  get_test_property(${name} LABELS labels)
  list(APPEND env "FONTCONFIG_FILE=${PROJECT_SOURCE_DIR}/tests/OtherDesktopFonts.conf")
  add_test(NAME ${name}_other_fonts COMMAND ${name})
  set_tests_properties(${name}_other_fonts PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT 300)
endfunction()
