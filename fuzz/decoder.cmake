suite_add_fuzzer(NAME fuzz_decoder SOURCES ${PROJECT_SOURCE_DIR}/fuzz/DecoderFuzz.cpp LIBS platform_decoder
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_decoder)
