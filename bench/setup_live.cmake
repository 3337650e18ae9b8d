find_package(Qt6 REQUIRED COMPONENTS Widgets)
# Setup with a recorder's live video, a process of its own that the
# benchmark drives through its standard input; the benchmark runs the
# simulated recorder.
add_executable(live_setup ${CMAKE_CURRENT_LIST_DIR}/LiveSetup.cpp)
target_include_directories(live_setup PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(live_setup PRIVATE app_shell Qt6::Widgets)

suite_add_bench(bench_setup_live SOURCES ${CMAKE_CURRENT_LIST_DIR}/SetupLiveBench.cpp LIBS bench_setup_process sim)
add_dependencies(bench_setup_live live_setup)
