suite_add_fuzzer(NAME fuzz_plinto_version SOURCES ${CMAKE_SOURCE_DIR}/fuzz/PlintoVersionFuzz.cpp
  LIBS plinto_codec CORPUS ${CMAKE_SOURCE_DIR}/fuzz/corpus/fuzz_plinto_version)
