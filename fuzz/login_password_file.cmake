suite_add_fuzzer(NAME fuzz_login_password_file SOURCES ${CMAKE_SOURCE_DIR}/fuzz/LoginPasswordFileFuzz.cpp
  LIBS login_password_file platform_core platform_fileio CORPUS ${CMAKE_SOURCE_DIR}/fuzz/corpus/fuzz_login_password_file)
