# The local peer (internal, also linked by the tests) and QtSingleApplication,
# which is built into qt_ravlin_gui.

add_library(qt_ravlin_localpeer STATIC
    "${CMAKE_CURRENT_LIST_DIR}/qtlocalpeer.cpp"
    "${CMAKE_CURRENT_LIST_DIR}/qtlocalpeer.h"
    "${CMAKE_CURRENT_LIST_DIR}/qtsessionlookup.h")
if(WIN32)
    target_sources(qt_ravlin_localpeer PRIVATE "${CMAKE_CURRENT_LIST_DIR}/qtsessionlookup_win.cpp")
else()
    target_sources(qt_ravlin_localpeer PRIVATE "${CMAKE_CURRENT_LIST_DIR}/qtsessionlookup_unix.cpp")
    target_link_libraries(qt_ravlin_localpeer PRIVATE qt_ravlin_kernel)
endif()
qt_ravlin_setup_internal(qt_ravlin_localpeer)
target_include_directories(qt_ravlin_localpeer PUBLIC "$<BUILD_INTERFACE:${CMAKE_CURRENT_LIST_DIR}>")
target_link_libraries(qt_ravlin_localpeer PUBLIC Qt5::Core Qt5::Network qt_ravlin_lockedfile)

target_sources(qt_ravlin_gui PRIVATE "${CMAKE_CURRENT_LIST_DIR}/qtsingleapplication.cpp")
qt_ravlin_public_headers(qt_ravlin_gui qt_ravlin_gui "${CMAKE_CURRENT_LIST_DIR}/qtsingleapplication.h")
target_link_libraries(qt_ravlin_gui PRIVATE Qt5::Network qt_ravlin_lockedfile "$<BUILD_INTERFACE:qt_ravlin_localpeer>")
