suite_add_bench(bench_device_index SOURCES ${PROJECT_SOURCE_DIR}/bench/DeviceIndexBench.cpp LIBS tree_grid)
