find_package(Qt6 REQUIRED COMPONENTS Core)
suite_add_bench(bench_ferrock_flood SOURCES ${CMAKE_CURRENT_LIST_DIR}/FerrockFloodBench.cpp
  LIBS ferrock platform_core sim Qt6::Core)
