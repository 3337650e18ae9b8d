# find_package(Morrik): the imported target Morrik::morrik, with the
# framework libraries it stands on and the folder of its headers.
include(CMakeFindDependencyMacro)
# The tree-in-list base's device index is built on abseil's sets.
find_dependency(absl)
include(${CMAKE_CURRENT_LIST_DIR}/MorrikTargets.cmake)
