suite_add_fuzzer(NAME fuzz_config_framing SOURCES ${PROJECT_SOURCE_DIR}/fuzz/ConfigFramingFuzz.cpp
  LIBS link_session CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_config_framing)
