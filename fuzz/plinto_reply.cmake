suite_add_fuzzer(NAME fuzz_plinto_reply SOURCES ${PROJECT_SOURCE_DIR}/fuzz/PlintoReplyFuzz.cpp LIBS plinto_codec
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_plinto_reply)
