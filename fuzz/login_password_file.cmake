suite_add_fuzzer(NAME fuzz_login_password_file SOURCES ${PROJECT_SOURCE_DIR}/fuzz/LoginPasswordFileFuzz.cpp
  LIBS login_password_file platform_core platform_fileio CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_login_password_file)
