suite_add_fuzzer(NAME fuzz_ftp_reply SOURCES ${CMAKE_SOURCE_DIR}/fuzz/FtpReplyFuzz.cpp LIBS link_regserver_codec
  CORPUS ${CMAKE_SOURCE_DIR}/fuzz/corpus/fuzz_ftp_reply)
