# Benchmarks of QtSingleApplication: a message round trip and a second launch
# end to end, each against its baseline in the same binary.

# Started by the benchmark; not a benchmark itself, so not named bench_*.
add_executable(single_instance_bench_helper "${CMAKE_CURRENT_LIST_DIR}/bench_helper/main.cpp")
qt_ravlin_setup_target(single_instance_bench_helper)
# Shares the tests' reader of standard input.
target_include_directories(single_instance_bench_helper PRIVATE "${PROJECT_SOURCE_DIR}/tests/single_instance/app_helper")
find_package(Threads REQUIRED)
target_link_libraries(single_instance_bench_helper PRIVATE qt_ravlin::gui Qt5::Network Threads::Threads)

qt_ravlin_add_bench(bench_qtsingleapplication "${CMAKE_CURRENT_LIST_DIR}/bench_qtsingleapplication.cpp"
    LIBRARIES qt_ravlin::gui Qt5::Network)
target_compile_definitions(bench_qtsingleapplication PRIVATE
    SINGLE_INSTANCE_BENCH_HELPER="$<TARGET_FILE:single_instance_bench_helper>")
add_dependencies(bench_qtsingleapplication single_instance_bench_helper)
