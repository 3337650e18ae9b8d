find_package(Qt6 REQUIRED COMPONENTS Widgets)
# The plain Qt tree window the device tree's start-up is set against.
add_library(bench_qt_tree STATIC ${CMAKE_CURRENT_LIST_DIR}/QtTreeFloor.cpp)
target_include_directories(bench_qt_tree PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bench_qt_tree PUBLIC bench_tree_data Qt6::Widgets benchmark::benchmark)

# The programs whose start-up to first paint the benchmark times, each as a
# process of its own: Setup (its application object), the explorer pane in
# its example host, and the Qt tree window.
add_executable(startup_setup ${CMAKE_CURRENT_LIST_DIR}/StartupSetup.cpp)
target_include_directories(startup_setup PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(startup_setup PRIVATE app_shell Qt6::Widgets)
# Setup left idle on a program clock that runs fast, watching its event loop.
add_executable(startup_idle_setup ${CMAKE_CURRENT_LIST_DIR}/StartupIdleSetup.cpp)
target_include_directories(startup_idle_setup PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(startup_idle_setup PRIVATE app_shell platform_test_services Qt6::Widgets)
add_executable(startup_qt_tree ${CMAKE_CURRENT_LIST_DIR}/StartupQtTree.cpp)
target_link_libraries(startup_qt_tree PRIVATE bench_qt_tree)
# The explorer pane in its example host.
add_executable(startup_explorer ${CMAKE_CURRENT_LIST_DIR}/StartupExplorer.cpp)
target_include_directories(startup_explorer PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(startup_explorer PRIVATE explorer_host_frame Qt6::Widgets)

# Running Setup's programs as processes of their own, in homes of their own.
add_library(bench_setup_process STATIC ${CMAKE_CURRENT_LIST_DIR}/SetupProcess.cpp)
target_include_directories(bench_setup_process PUBLIC ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(bench_setup_process PUBLIC bench_tree_data)

suite_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBench.cpp LIBS bench_setup_process devtree_files)
add_dependencies(bench_startup startup_setup startup_idle_setup startup_qt_tree startup_explorer)
