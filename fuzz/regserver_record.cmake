suite_add_fuzzer(NAME fuzz_regserver_record SOURCES ${PROJECT_SOURCE_DIR}/fuzz/RegServerRecordFuzz.cpp
  LIBS link_regserver_codec CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_regserver_record)
