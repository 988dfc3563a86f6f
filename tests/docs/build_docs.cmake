# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Run as a CTest script: configure a tree with the docs on, build the docs
# target, and check its output and the pages it made.

file(REMOVE_RECURSE "${BINARY_DIR}")
execute_process(
    COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${BINARY_DIR}" -G "${GENERATOR}"
        -DQT_RAVLIN_BUILD_DOCS=ON -DQT_RAVLIN_BUILD_TESTS=OFF -DQT_RAVLIN_BUILD_EXAMPLES=OFF
        -DQT_RAVLIN_QT_MAJOR=${QT_MAJOR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "configuring with the docs failed (${result}):\n${output}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY_DIR}" --target docs
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the docs target failed (${result})")
endif()
if(output MATCHES "[Ww]arning|: error")
    message(FATAL_ERROR "the docs target printed warnings")
endif()

set(html "${BINARY_DIR}/docs/html")
file(READ "${html}/index.html" index)
if(NOT index MATCHES "Ready-made Qt building blocks")
    message(FATAL_ERROR "the main page is not the README")
endif()
foreach(page
        classQtSingleApplication classQtUndoManager classCOMUndoManager classQtColorTriangle
        classRVL_1_1QColorPicker classRVL_1_1QColorLuminancePicker classMultiPageWidget
        classQtUndoStack classQtUndoCommand classCOMFailureInfo namespaceQtRavlin docs/gallery)
    if(NOT EXISTS "${html}/${page}.html" AND NOT EXISTS "${html}/${page}.png")
        message(FATAL_ERROR "no page ${page} in ${html}")
    endif()
endforeach()
# Every class page shows the include line a client writes, of a header the
# project installs; Qt's classes link to Qt's online documentation; every
# example has its page.
file(GLOB class_pages "${html}/class*.html")
list(FILTER class_pages EXCLUDE REGEX "-members\\.html$|/classes\\.html$")
foreach(page IN LISTS class_pages)
    file(READ "${page}" text)
    if(NOT text MATCHES "#include &lt;(<a [^>]*>)?(qt_ravlin_(gui|core)/[a-z_]+\\.h)(</a>)?&gt;")
        message(FATAL_ERROR "${page} shows no include line of the form <qt_ravlin_gui/header.h>")
    endif()
    if(NOT EXISTS "${BINARY_DIR}/include/${CMAKE_MATCH_2}")
        message(FATAL_ERROR "${page} includes ${CMAKE_MATCH_2}, which the build does not make")
    endif()
endforeach()
file(READ "${html}/classQtColorTriangle.html" text)
if(NOT text MATCHES "href=\"https://doc\\.qt\\.io/qt-${QT_MAJOR}/qwidget\\.html\"")
    message(FATAL_ERROR "QtColorTriangle's page does not link QWidget to Qt's documentation")
endif()
file(GLOB snippets RELATIVE "${SOURCE_DIR}/docs/snippets" "${SOURCE_DIR}/docs/snippets/*.cpp")
list(REMOVE_ITEM snippets quit_at_once.cpp)
foreach(snippet IN LISTS snippets)
    string(REPLACE ".cpp" "_8cpp-example.html" page "${snippet}")
    if(NOT EXISTS "${html}/${page}")
        message(FATAL_ERROR "no example page ${page} for docs/snippets/${snippet}")
    endif()
endforeach()

if(QT_MAJOR STREQUAL "5")
    set(qch qt_ravlin_gui.qch)
else()
    set(qch qt${QT_MAJOR}_ravlin_gui.qch)
endif()
if(EXPECT_QCH AND NOT EXISTS "${BINARY_DIR}/docs/${qch}")
    message(FATAL_ERROR "qhelpgenerator was found, but no .qch was made")
endif()
