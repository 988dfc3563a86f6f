# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Checks the Debian packages of one Qt build (DEBS, |-separated, built for
# QT_MAJOR): their names, dependencies and contents. Then unpacks them with
# dpkg-deb into a scratch root (WORK/root), with the other Qt build's
# packages (OTHER_DEBS, for OTHER_QT_MAJOR) when they are given, which must
# not share a file with them, and builds and runs clients of each Qt against
# that root: CMake (both libraries; the widgets alone) and pkg-config.
#
# The scratch root stands in for /usr: the loader is sent there with
# LD_LIBRARY_PATH, and pkg-config with its prefix variable, which takes the
# build machine's Qt along; that Qt is reached from the root through links.
include("${SOURCE_DIR}/tests/install/common.cmake")
set(clients "${SOURCE_DIR}/tests/install")
execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE multiarch
    OUTPUT_STRIP_TRAILING_WHITESPACE)
set(LIBDIR lib/${multiarch})

function(control_field deb field variable)
    execute_process(COMMAND dpkg-deb --field "${deb}" ${field} RESULT_VARIABLE result
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb --field ${deb} ${field} failed")
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

# The files of a package, without folders, as absolute paths.
function(package_files deb variable)
    execute_process(COMMAND dpkg-deb --contents "${deb}" RESULT_VARIABLE result OUTPUT_VARIABLE listing)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-deb --contents ${deb} failed")
    endif()
    string(REGEX REPLACE "\n$" "" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(files "")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "^d" AND line MATCHES " \\./([^ ]+)( -> .*)?$")
            list(APPEND files "/${CMAKE_MATCH_1}")
        endif()
    endforeach()
    set(${variable} "${files}" PARENT_SCOPE)
endfunction()

# Fails unless every regular expression after <what> matches one of <files>.
function(expect_files what files)
    foreach(pattern IN LISTS ARGN)
        set(found OFF)
        foreach(file IN LISTS files)
            if(file MATCHES "^${pattern}$")
                set(found ON)
            endif()
        endforeach()
        if(NOT found)
            message(FATAL_ERROR "${what} lacks ${pattern}:\n${files}")
        endif()
    endforeach()
endfunction()

# Checks one Qt build's package set and sets <prefix>_DEBS to its files.
function(check_set qt debs_string)
    string(REPLACE "|" ";" debs "${debs_string}")
    list(FILTER debs EXCLUDE REGEX "^$")
    if(qt STREQUAL "5")
        set(name qt-ravlin-gui)
        set(lib qt_ravlin)
        set(inc /usr/include)
        set(qt_packages qtbase5-dev libqt5core5a libqt5gui5 libqt5widgets5 libqt5network5)
    else()
        set(name qt${qt}-ravlin-gui)
        set(lib qt${qt}_ravlin)
        set(inc /usr/include/qt${qt})
        set(qt_packages qt${qt}-base-dev libqt${qt}core${qt} libqt${qt}gui${qt} libqt${qt}widgets${qt}
            libqt${qt}network${qt})
    endif()
    list(GET qt_packages 0 qt_dev)
    list(SUBLIST qt_packages 1 -1 qt_runtime)
    string(REPLACE "-gui" "-core" core_name "${name}")
    set(runtime lib${name}1)
    set(core lib${core_name}1)
    set(expected ${core} ${runtime} lib${name}-dev qt${qt}-ravlin-gui-designer-plugin lib${name}-doc
        ${core}-dbgsym ${runtime}-dbgsym qt${qt}-ravlin-gui-designer-plugin-dbgsym)
    set(usr_lib /usr/${LIBDIR})
    foreach(deb IN LISTS debs)
        control_field("${deb}" Package package)
        control_field("${deb}" Depends depends)
        control_field("${deb}" Version version)
        list(REMOVE_ITEM expected ${package})
        package_files("${deb}" files)
        # A -dbgsym package's doc folder is a link to its package's.
        if(NOT package MATCHES "-dbgsym$")
            expect_files(${package} "${files}" /usr/share/doc/${package}/copyright
                /usr/share/doc/${package}/changelog\\.Debian\\.gz)
        endif()
        set(needs "")
        set(refuses "")
        if(package STREQUAL core)
            # The undo stacks need Qt's Core alone, none of its GUI.
            list(GET qt_runtime 0 qt_core)
            set(needs ${qt_core})
            set(refuses ${qt_dev} ${runtime})
            list(SUBLIST qt_runtime 1 -1 qt_gui_runtime)
            list(APPEND refuses ${qt_gui_runtime})
            expect_files(${package} "${files}" ${usr_lib}/lib${lib}_core\\.so\\.1 ${usr_lib}/lib${lib}_core\\.so\\.1\\..*)
            list(FILTER files INCLUDE REGEX "^${usr_lib}/|^/usr/include/")
            list(FILTER files EXCLUDE REGEX "^${usr_lib}/lib${lib}_core\\.so\\.1(\\..*)?$")
            if(files)
                message(FATAL_ERROR "${package} holds more than its library: ${files}")
            endif()
        elseif(package STREQUAL runtime)
            # libwayland-client through the Wayland module alone, which the
            # library loads from its private folder.
            set(needs ${core} ${qt_runtime} libwayland-client0)
            set(refuses ${qt_dev})
            expect_files(${package} "${files}"
                ${usr_lib}/lib${lib}_gui\\.so\\.1 ${usr_lib}/lib${lib}_gui\\.so\\.1\\..*
                /usr/share/${lib}_gui/translations/qt_ravlin_gui_de\\.qm
                ${usr_lib}/${lib}_gui/${lib}_xdgactivation\\.so)
            list(FILTER files EXCLUDE REGEX "^${usr_lib}/${lib}_gui/")
            list(FILTER files INCLUDE REGEX "\\.so$|^/usr/include/|_core\\.so")
            if(files)
                message(FATAL_ERROR "${package} holds development files or the core library: ${files}")
            endif()
        elseif(package STREQUAL "lib${name}-dev")
            set(needs "${core} \\(= ${version}\\)" "${runtime} \\(= ${version}\\)" ${qt_dev})
            # The names a client writes, in the description too.
            control_field("${deb}" Description description)
            string(REGEX REPLACE "\n \\.?" " " description "${description}")
            string(REGEX REPLACE " +" " " description "${description}")
            if(NOT description MATCHES "CMake package ${lib}_gui " OR NOT description MATCHES "pkg-config module ${lib}_gui")
                message(FATAL_ERROR "${package}'s description names other CMake or pkg-config names:\n${description}")
            endif()
            expect_files(${package} "${files}"
                ${inc}/qt_ravlin_gui/qtcolortriangle\\.h ${inc}/qt_ravlin_gui/qt_ravlin_gui_version\\.h
                ${inc}/qt_ravlin_core/qtundostack\\.h ${usr_lib}/lib${lib}_gui\\.so ${usr_lib}/lib${lib}_core\\.so
                ${usr_lib}/cmake/${lib}_gui/${lib}_gui-config\\.cmake ${usr_lib}/pkgconfig/${lib}_gui\\.pc)
        elseif(package MATCHES "designer-plugin$")
            set(needs ${runtime})
            set(refuses ${qt_dev})
            expect_files(${package} "${files}" ${usr_lib}/qt${qt}/plugins/designer/lib${lib}_designer\\.so)
        elseif(package MATCHES "-doc$")
            # The Qt help and tag files where Qt keeps its own.
            expect_files(${package} "${files}" /usr/share/doc/${package}/html/index\\.html
                /usr/share/doc/${package}/html/classQtColorTriangle\\.html /usr/share/qt${qt}/doc/${lib}_gui\\.qch
                /usr/share/qt${qt}/doc/${lib}_gui\\.tags)
        endif()
        foreach(need IN LISTS needs)
            if(NOT depends MATCHES "(^|, )${need}([ ,]|$)")
                message(FATAL_ERROR "${package} does not depend on ${need}: ${depends}")
            endif()
        endforeach()
        foreach(refused IN LISTS refuses)
            if(depends MATCHES "(^|, )${refused}([ ,]|$)")
                message(FATAL_ERROR "${package} must not depend on ${refused}: ${depends}")
            endif()
        endforeach()
    endforeach()
    if(expected)
        message(FATAL_ERROR "no package ${expected} among ${debs}")
    endif()
    set(debs_${qt} "${debs}" PARENT_SCOPE)
endfunction()

# Builds and runs the clients of one Qt build against the scratch root.
function(check_clients qt)
    set(QT_MAJOR ${qt})
    include("${SOURCE_DIR}/tests/install/common.cmake")
    # The upstream version of this set's packages.
    list(GET debs_${qt} 0 first)
    control_field("${first}" Version VERSION)
    string(REGEX REPLACE "-[^-]*$" "" VERSION "${VERSION}")
    # The libraries come from the root, as they would from /usr.
    set(ENV{LD_LIBRARY_PATH} "${PREFIX}/${LIBDIR}")
    build_and_run_client("${clients}/consumer" "${WORK}/qt${qt}/consumer")
    build_and_run_client("${clients}/widgets_client" "${WORK}/qt${qt}/widgets_client")

    # The pkg-config file of a /usr install: the prefix as it is, no run path
    # into a folder the loader searches anyway, no -fPIC, QtNetwork private.
    set(pcfile "${PREFIX}/${LIBDIR}/pkgconfig/${PACKAGE_NAME}.pc")
    file(READ "${pcfile}" pc)
    # QtNetwork is the libraries' own business: no public header includes it.
    if(NOT pc MATCHES "\nprefix=/usr\n" OR pc MATCHES "rpath|-fPIC|\nRequires:[^\n]*Network")
        message(FATAL_ERROR "${pcfile}:\n${pc}")
    endif()
    find_program(PKG_CONFIG NAMES pkg-config pkgconf)
    if(NOT PKG_CONFIG)
        message("NOTE: pkg-config is not installed; the packages' pkg-config files are not tried")
        return()
    endif()
    set(ENV{PKG_CONFIG_PATH} "${PREFIX}/${LIBDIR}/pkgconfig")
    execute_process(COMMAND "${PKG_CONFIG}" --define-variable=prefix=${PREFIX} --cflags --libs ${PACKAGE_NAME}
        RESULT_VARIABLE result OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "pkg-config --cflags --libs ${PACKAGE_NAME} failed (${result})")
    endif()
    separate_arguments(flags UNIX_COMMAND "${flags}")
    set(binary "${WORK}/qt${qt}/pkgconfig_client")
    file(REMOVE_RECURSE "${binary}")
    file(MAKE_DIRECTORY "${binary}")
    run("${CXX}" -std=c++17 -fPIC "-DRAVLIN_EXPECTED_VERSION=\"${VERSION}\""
        "-DRAVLIN_EXPECTED_LIBDIR=\"${PREFIX}/${LIBDIR}\"" "${clients}/widgets_client/main.cpp" ${flags}
        -o "${binary}/widgets_client")
    run("${binary}/widgets_client")
endfunction()

check_set(${QT_MAJOR} "${DEBS}")
set(sets ${QT_MAJOR})
if(OTHER_DEBS)
    check_set(${OTHER_QT_MAJOR} "${OTHER_DEBS}")
    list(APPEND sets ${OTHER_QT_MAJOR})
endif()

# Both sets unpacked into one root; no file may belong to two packages.
set(root "${WORK}/root")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${root}")
set(owners "")
foreach(qt IN LISTS sets)
    foreach(deb IN LISTS debs_${qt})
        package_files("${deb}" files)
        foreach(file IN LISTS files)
            if(file IN_LIST owners AND NOT file MATCHES "^/usr/share/doc/[^/]*-dbgsym$")
                message(FATAL_ERROR "${file} is in two packages (one is ${deb})")
            endif()
        endforeach()
        list(APPEND owners ${files})
        run(dpkg-deb -x "${deb}" "${root}")
    endforeach()
endforeach()

# The build machine's Qt, seen from the root, as pkg-config will look for it.
file(CREATE_LINK /usr/include/${multiarch} "${root}/usr/include/${multiarch}" SYMBOLIC)
if(EXISTS /usr/${LIBDIR}/qt6/mkspecs AND EXISTS "${root}/usr/${LIBDIR}/qt6")
    file(CREATE_LINK /usr/${LIBDIR}/qt6/mkspecs "${root}/usr/${LIBDIR}/qt6/mkspecs" SYMBOLIC)
endif()
set(PREFIX "${root}/usr")

# The include line on every class page of the -doc package names a header
# of the -dev package, as a client writes it.
foreach(qt IN LISTS sets)
    if(qt STREQUAL "5")
        set(doc_dir "${PREFIX}/share/doc/libqt-ravlin-gui-doc/html")
        set(inc "${PREFIX}/include")
    else()
        set(doc_dir "${PREFIX}/share/doc/libqt${qt}-ravlin-gui-doc/html")
        set(inc "${PREFIX}/include/qt${qt}")
    endif()
    file(GLOB pages "${doc_dir}/class*.html")
    list(FILTER pages EXCLUDE REGEX "-members\\.html$|/classes\\.html$")
    if(NOT pages)
        message(FATAL_ERROR "no class pages in ${doc_dir}")
    endif()
    foreach(page IN LISTS pages)
        file(READ "${page}" text)
        if(NOT text MATCHES "#include &lt;(<a [^>]*>)?([^<&]+)(</a>)?&gt;" OR NOT EXISTS "${inc}/${CMAKE_MATCH_2}")
            message(FATAL_ERROR "${page}: its include line \"${CMAKE_MATCH_2}\" is no header in ${inc}")
        endif()
    endforeach()
endforeach()

foreach(qt IN LISTS sets)
    check_clients(${qt})
endforeach()
message("packages for Qt ${sets}: OK")
