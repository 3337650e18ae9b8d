# In a sanitizer build every program carries the suite's list of leaks that
# are not ours (tests/support/leak-suppressions.txt), compiled in as the
# sanitizer's default suppressions: the test programs, the programs the tests
# start, the benchmarks and fuzzers alike. Included at the end of the
# top-level list file, once every target exists.
if(NOT SUITE_SANITIZE)
  return()
endif()
set(list_file ${PROJECT_SOURCE_DIR}/tests/support/leak-suppressions.txt)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
file(READ ${list_file} suppressions)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/LeakSuppressions.cpp CONTENT
  "// Made from tests/support/leak-suppressions.txt.
extern \"C\" const char* __lsan_default_suppressions();
extern \"C\" const char* __lsan_default_suppressions()
{
    return R\"suppressions(@suppressions@)suppressions\";
}
" @ONLY)
add_library(suite_leak_suppressions OBJECT ${PROJECT_BINARY_DIR}/LeakSuppressions.cpp)

function(suite_add_leak_suppressions dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:suite_leak_suppressions>)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    suite_add_leak_suppressions(${sub})
  endforeach()
endfunction()
suite_add_leak_suppressions(${PROJECT_SOURCE_DIR})
