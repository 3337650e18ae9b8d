suite_add_fuzzer(NAME fuzz_ftp_retrieve SOURCES ${PROJECT_SOURCE_DIR}/fuzz/FtpRetrieveFuzz.cpp
  LIBS link_regserver_codec CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_ftp_retrieve)
