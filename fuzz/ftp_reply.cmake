suite_add_fuzzer(NAME fuzz_ftp_reply SOURCES ${PROJECT_SOURCE_DIR}/fuzz/FtpReplyFuzz.cpp LIBS link_regserver_codec
  CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_ftp_reply)
