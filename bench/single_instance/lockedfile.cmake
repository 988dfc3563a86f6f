qt_ravlin_add_bench(bench_qtlockedfile "${CMAKE_CURRENT_LIST_DIR}/bench_qtlockedfile.cpp"
    LIBRARIES qt_ravlin_lockedfile Qt5::Core)
