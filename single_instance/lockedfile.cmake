# QtLockedFile: the cross-process file lock on named mutexes. An internal
# static library, linked into qt_ravlin_gui and into the tests.
add_library(qt_ravlin_lockedfile STATIC
    "${CMAKE_CURRENT_LIST_DIR}/qtlockedfile.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/qtlockedfile.h")
qt_ravlin_setup_internal(qt_ravlin_lockedfile)
target_include_directories(qt_ravlin_lockedfile PUBLIC "${CMAKE_CURRENT_LIST_DIR}")
target_link_libraries(qt_ravlin_lockedfile PUBLIC Qt5::Core qt_ravlin_kernel)
