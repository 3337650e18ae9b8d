suite_add_fuzzer(NAME fuzz_tessaly_connection SOURCES ${PROJECT_SOURCE_DIR}/fuzz/TessalyConnectionFuzz.cpp
  LIBS tessaly_parts tessaly_codec CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_tessaly_connection)
