find_package(Qt6 REQUIRED COMPONENTS Widgets Network)
# Discovery of a large site: Setup and its plain Qt floor, each a process of
# its own that the benchmark starts beside the simulated recorders.
add_executable(large_site_setup ${CMAKE_CURRENT_LIST_DIR}/LargeSiteSetup.cpp)
target_include_directories(large_site_setup PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(large_site_setup PRIVATE app_shell Qt6::Widgets)
add_executable(large_site_qt ${CMAKE_CURRENT_LIST_DIR}/LargeSiteQt.cpp)
target_include_directories(large_site_qt PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(large_site_qt PRIVATE link_config_codec Qt6::Widgets Qt6::Network)

suite_add_bench(bench_large_site SOURCES ${CMAKE_CURRENT_LIST_DIR}/LargeSiteBench.cpp LIBS bench_setup_process sim)
add_dependencies(bench_large_site large_site_setup large_site_qt)
