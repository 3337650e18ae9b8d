suite_add_bench(bench_discovery SOURCES ${PROJECT_SOURCE_DIR}/bench/DiscoveryBench.cpp ${PROJECT_SOURCE_DIR}/bench/QtBenchMain.cpp LIBS link_network sim platform_test_services Qt6::Core)
