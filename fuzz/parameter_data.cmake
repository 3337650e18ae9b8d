suite_add_fuzzer(NAME fuzz_parameter_data SOURCES ${PROJECT_SOURCE_DIR}/fuzz/ParameterDataFuzz.cpp
  LIBS parameter_request CORPUS ${PROJECT_SOURCE_DIR}/fuzz/corpus/fuzz_parameter_data)
