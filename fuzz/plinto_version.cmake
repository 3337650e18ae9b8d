suite_add_fuzzer(NAME fuzz_plinto_version SOURCES ${PROJECT_SOURCE_DIR}/fuzz/PlintoVersionFuzz.cpp
  LIBS plinto_codec CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_plinto_version)
