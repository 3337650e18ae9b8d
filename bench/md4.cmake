suite_add_bench(bench_md4 SOURCES ${PROJECT_SOURCE_DIR}/bench/Md4Bench.cpp LIBS codecs Qt6::Core)
