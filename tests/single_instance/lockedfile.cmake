# QtLockedFile across processes: the test drives copies of a small helper
# that holds locks on the same file.
add_executable(lockedfile_helper "${CMAKE_CURRENT_LIST_DIR}/lockedfile_helper/main.cpp")
qt_ravlin_setup_target(lockedfile_helper)
target_link_libraries(lockedfile_helper PRIVATE qt_ravlin_lockedfile Qt5::Core)

qt_ravlin_add_test(tst_qtlockedfile
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_qtlockedfile.cpp"
    LIBRARIES qt_ravlin_lockedfile Qt5::Core Qt5::Widgets
    TIMEOUT 120)
target_compile_definitions(tst_qtlockedfile PRIVATE
    LOCKEDFILE_HELPER="$<TARGET_FILE:lockedfile_helper>")
add_dependencies(tst_qtlockedfile lockedfile_helper)
