suite_add_fuzzer(NAME fuzz_tessaly_connection SOURCES ${CMAKE_SOURCE_DIR}/fuzz/TessalyConnectionFuzz.cpp
  LIBS tessaly_parts tessaly_codec CORPUS ${CMAKE_SOURCE_DIR}/fuzz/corpus/fuzz_tessaly_connection)
