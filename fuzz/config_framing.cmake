suite_add_fuzzer(NAME fuzz_config_framing SOURCES ${CMAKE_SOURCE_DIR}/fuzz/ConfigFramingFuzz.cpp
  LIBS link_session CORPUS ${CMAKE_SOURCE_DIR}/fuzz/corpus/fuzz_config_framing)
