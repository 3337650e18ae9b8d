# Morrik for programs outside this tree. `cmake --install` puts the library,
# the framework libraries it stands on and the headers a host reaches into
# the prefix, with a CMake package (find_package(Morrik): Morrik::morrik)
# and a pkg-config file (morrik.pc).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# morrik_public_headers(<var> headers...): the headers given and every header
# of this tree they include, paths relative to the tree.
function(morrik_public_headers out)
  set(pending ${ARGN})
  set(found)
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST found OR NOT EXISTS ${PROJECT_SOURCE_DIR}/${header})
      continue() # seen, or a generated header (installed below)
    endif()
    list(APPEND found ${header})
    file(STRINGS ${PROJECT_SOURCE_DIR}/${header} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" included "${line}")
      list(APPEND pending ${included})
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A host reaches the library's exported classes and the framework it is
# written on; the framework's internals and its test stand-ins stay here.
file(GLOB morrik_explorer_headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/explorer/*.h)
set(morrik_roots)
foreach(header ${morrik_explorer_headers})
  file(STRINGS ${PROJECT_SOURCE_DIR}/${header} exported REGEX "MORRIK_EXPORT")
  if(exported)
    list(APPEND morrik_roots ${header})
  endif()
endforeach()
file(GLOB morrik_framework_headers RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/platform/base/*.h ${PROJECT_SOURCE_DIR}/platform/msg/*.h ${PROJECT_SOURCE_DIR}/platform/ui/*.h)
list(FILTER morrik_framework_headers EXCLUDE REGEX "(Internal|TestServices)\\.h$")
foreach(header ${morrik_framework_headers})
  # The layer's own joints to Qt: a host sees no Qt type through the layer.
  file(STRINGS ${PROJECT_SOURCE_DIR}/${header} qt REGEX "^#include <Q")
  if(qt)
    list(REMOVE_ITEM morrik_framework_headers ${header})
  endif()
endforeach()
morrik_public_headers(morrik_headers ${morrik_roots} ${morrik_framework_headers})

set(morrik_includedir ${CMAKE_INSTALL_INCLUDEDIR}/morrik)
foreach(header ${morrik_headers})
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${morrik_includedir}/${folder})
endforeach()
get_target_property(morrik_binary_dir morrik BINARY_DIR)
install(FILES ${morrik_binary_dir}/morrikExport.h DESTINATION ${morrik_includedir})

# The tree-in-list base goes along as a static library: the library keeps
# its own copy hidden, and a host that uses the grid links one too.
set(morrik_targets morrik tree_grid platform_ui platform_core platform_fileio)
install(TARGETS ${morrik_targets} EXPORT MorrikTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${morrik_includedir})
set(morrik_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/Morrik)
install(EXPORT MorrikTargets NAMESPACE Morrik:: DESTINATION ${morrik_cmakedir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/MorrikConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/MorrikConfig.cmake ${PROJECT_BINARY_DIR}/MorrikConfigVersion.cmake
  DESTINATION ${morrik_cmakedir})

# The pkg-config file finds the prefix from where it lies, so that the
# prefix may be chosen at install time.
file(RELATIVE_PATH morrik_pc_prefix /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" morrik_pc_prefix ${morrik_pc_prefix})
configure_file(${CMAKE_CURRENT_LIST_DIR}/morrik.pc.in ${PROJECT_BINARY_DIR}/morrik.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/morrik.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
