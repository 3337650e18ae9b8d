suite_add_fuzzer(NAME fuzz_tessaly_mpeg4_headers SOURCES ${PROJECT_SOURCE_DIR}/fuzz/TessalyMpeg4HeadersFuzz.cpp
  LIBS tessaly_codec CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_tessaly_mpeg4_headers)
