suite_add_fuzzer(NAME fuzz_base64 SOURCES ${PROJECT_SOURCE_DIR}/fuzz/Base64Fuzz.cpp LIBS codecs
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_base64)
