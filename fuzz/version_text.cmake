suite_add_fuzzer(NAME fuzz_version_text SOURCES ${PROJECT_SOURCE_DIR}/fuzz/VersionTextFuzz.cpp LIBS current_device
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_version_text)
