# Tests of the local peer and QtSingleApplication. Every multi-process case
# runs the helper program below, whose path reaches the tests as a define.

add_executable(single_instance_app_helper
    "${CMAKE_CURRENT_LIST_DIR}/app_helper/main.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/app_helper/stdinlines.h")
qt_ravlin_setup_target(single_instance_app_helper)
target_include_directories(single_instance_app_helper PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
find_package(Threads REQUIRED)
target_link_libraries(single_instance_app_helper PRIVATE qt_ravlin::gui Qt5::Network Threads::Threads)

set(single_instance_test_support
    "${CMAKE_CURRENT_LIST_DIR}/helperprocess.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/helperprocess.h"
    "${CMAKE_CURRENT_LIST_DIR}/peernames.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/peernames.h"
    "${CMAKE_CURRENT_LIST_DIR}/testmessages.h")

qt_ravlin_add_test(tst_qtlocalpeer
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_qtlocalpeer.cpp" ${single_instance_test_support}
    LIBRARIES qt_ravlin_localpeer qt_ravlin_kernel Qt5::Network Qt5::Widgets)
qt_ravlin_add_test(tst_qtsingleapplication
    SOURCES "${CMAKE_CURRENT_LIST_DIR}/tst_qtsingleapplication.cpp" ${single_instance_test_support}
    LIBRARIES qt_ravlin::gui qt_ravlin_kernel Qt5::Network)
foreach(test tst_qtlocalpeer tst_qtsingleapplication)
    target_include_directories(${test} PRIVATE "${CMAKE_CURRENT_LIST_DIR}")
    target_compile_definitions(${test} PRIVATE
        SINGLE_INSTANCE_HELPER="$<TARGET_FILE:single_instance_app_helper>")
    add_dependencies(${test} single_instance_app_helper)
endforeach()
