suite_add_fuzzer(NAME fuzz_tessaly_media_frame SOURCES ${PROJECT_SOURCE_DIR}/fuzz/TessalyMediaFrameFuzz.cpp
  LIBS tessaly_codec CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_tessaly_media_frame)
