suite_add_fuzzer(NAME fuzz_ferrock_lists SOURCES ${PROJECT_SOURCE_DIR}/fuzz/FerrockListsFuzz.cpp
  LIBS ferrock CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_ferrock_lists)
