# find_package(Morrik): the imported target Morrik::morrik, with the
# framework libraries it stands on and the folder of its headers.
include(${CMAKE_CURRENT_LIST_DIR}/MorrikTargets.cmake)
