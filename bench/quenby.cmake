find_package(Qt6 REQUIRED COMPONENTS Widgets)
suite_add_bench(bench_quenby SOURCES ${CMAKE_CURRENT_LIST_DIR}/QuenbyBench.cpp
  ${PROJECT_SOURCE_DIR}/tests/pages/SetupTestResources.cpp
  LIBS quenby quenby_scale ferrock video_controls resources_setup sim platform_decoder_encoder Qt6::Widgets)
