suite_add_fuzzer(NAME fuzz_tessaly_mpeg4 SOURCES ${PROJECT_SOURCE_DIR}/fuzz/TessalyMpeg4Fuzz.cpp
  LIBS tessaly tessaly_parts platform_ui platform_core CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_tessaly_mpeg4)
