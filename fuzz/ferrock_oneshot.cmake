suite_add_fuzzer(NAME fuzz_ferrock_oneshot SOURCES ${PROJECT_SOURCE_DIR}/fuzz/FerrockOneShotFuzz.cpp
  LIBS ferrock platform_core CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_ferrock_oneshot)
