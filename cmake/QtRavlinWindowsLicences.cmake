# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# The licences of what the Windows zip bundles (QtRavlinWindowsZip.cmake):
# THIRD-PARTY.txt names each bundled file and its licence, licenses/ holds
# the texts. They come from the build machine's Debian packages: the
# copyright file of the package each DLL or font comes from (the Windows Qt's
# is that of the Debian source it was built from), and the licence texts in
# /usr/share/common-licenses.

set(licence_dir "${PROJECT_BINARY_DIR}/windows-licences")
file(REMOVE_RECURSE "${licence_dir}")

# The copyright file of the Debian package that installed <file>.
function(qt_ravlin_package_copyright out file)
    execute_process(COMMAND dpkg-query -S "${file}" OUTPUT_VARIABLE owner RESULT_VARIABLE failed ERROR_QUIET)
    string(REGEX REPLACE ":.*" "" owner "${owner}")
    set(copyright "/usr/share/doc/${owner}/copyright")
    if(failed OR NOT EXISTS "${copyright}")
        message(FATAL_ERROR "Windows zip: no Debian copyright file for ${file}")
    endif()
    set(${out} "${copyright}" PARENT_SCOPE)
endfunction()

function(qt_ravlin_licence_file folder name source)
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "Windows zip: ${source} not found")
    endif()
    configure_file("${source}" "${licence_dir}/${folder}/${name}" COPYONLY)
endfunction()

# Qt: LGPL-3.0 (which adds to GPL-3.0); Debian's copyright file of its
# source lists the third-party code inside the DLLs with their licences.
set(qt_version "${${QT_RAVLIN_QT}Core_VERSION}")
# "<Debian source package> <version>", which build-qt.sh notes down.
set(qt_source "")
if(EXISTS "${qt_prefix}/qt-source.txt")
    file(STRINGS "${qt_prefix}/qt-source.txt" qt_source LIMIT_COUNT 1)
endif()
if(NOT qt_source MATCHES "^([^ ]+) ([^ ]+)$")
    message(FATAL_ERROR "Windows zip: ${qt_prefix}/qt-source.txt does not name the Qt source (\"<package> <version>\")")
endif()
set(qt_source_package "${CMAKE_MATCH_1}")
set(qt_source_version "${CMAKE_MATCH_2}")
set(qt_copyright "${qt_prefix}/qt-copyright.txt")
if(NOT EXISTS "${qt_copyright}")
    file(GLOB qt_copyright "/usr/share/doc/libqt${QT_RAVLIN_QT_MAJOR}core*/copyright")
    list(GET qt_copyright 0 qt_copyright)
endif()
qt_ravlin_licence_file(Qt LGPL-3.0.txt /usr/share/common-licenses/LGPL-3)
qt_ravlin_licence_file(Qt GPL-3.0.txt /usr/share/common-licenses/GPL-3)
qt_ravlin_licence_file(Qt copyright.txt "${qt_copyright}")
set(host_translations "/usr/share/qt${QT_RAVLIN_QT_MAJOR}/translations/qtbase_de.qm")
qt_ravlin_package_copyright(translations_copyright "${host_translations}")
qt_ravlin_licence_file(Qt translations-copyright.txt "${translations_copyright}")
string(REGEX MATCH "^[0-9]+\\.[0-9]+" qt_series "${qt_version}")
file(WRITE "${licence_dir}/Qt/SOURCE.txt" "\
The Qt DLLs in bin\\ and the plugins in plugins\\ are Qt ${qt_version} (the
qtbase module), built for 64-bit Windows with MinGW-w64 GCC, with no
changes of ours, from Debian's source package ${qt_source_package},
version ${qt_source_version}. Qt is licensed under the GNU Lesser General Public License,
version 3 (LGPL-3.0.txt, which adds to GPL-3.0.txt); copyright.txt is
Debian's account of the copyright and licences of every file in that
source, the third-party code inside the DLLs (FreeType, HarfBuzz, libpng,
libjpeg, zlib, PCRE2, double-conversion, md4c and more) included.

The source code, as built:
  https://snapshot.debian.org/package/${qt_source_package}/${qt_source_version}/
  (apt-get source on a Debian system with that package version)
Qt's own release of the same version:
  https://download.qt.io/archive/qt/${qt_series}/${qt_version}/submodules/

The libraries load Qt as DLLs: a build of your own of the same Qt version
may replace them. The translations in translations\\ are Qt's (qttranslations,
translations-copyright.txt).
")

# The compiler's runtime: GPL-3.0 with the GCC Runtime Library Exception
# (libstdc++, libgcc), and the MinGW-w64 project's winpthreads.
set(gcc_dll "")
set(pthread_dll "")
foreach(path IN LISTS runtime_paths)
    if(path MATCHES "libwinpthread")
        set(pthread_dll "${path}")
    elseif(path MATCHES "libstdc")
        set(gcc_dll "${path}")
    endif()
endforeach()
qt_ravlin_package_copyright(gcc_copyright "${gcc_dll}")
qt_ravlin_package_copyright(pthread_copyright "${pthread_dll}")
qt_ravlin_licence_file(GCC GPL-3.0.txt /usr/share/common-licenses/GPL-3)
qt_ravlin_licence_file(GCC copyright.txt "${gcc_copyright}")
file(READ "${gcc_copyright}" gcc_text)
string(FIND "${gcc_text}" "GCC RUNTIME LIBRARY EXCEPTION" exception_start)
string(FIND "${gcc_text}" "requirements of the license of GCC." exception_end)
if(exception_start LESS 0 OR exception_end LESS exception_start)
    message(FATAL_ERROR "Windows zip: ${gcc_copyright} holds no GCC Runtime Library Exception")
endif()
math(EXPR exception_length "${exception_end} - ${exception_start} + 35")
string(SUBSTRING "${gcc_text}" ${exception_start} ${exception_length} exception)
file(WRITE "${licence_dir}/GCC/RUNTIME-LIBRARY-EXCEPTION-3.1.txt" "${exception}\n")
qt_ravlin_licence_file(MinGW-w64 copyright.txt "${pthread_copyright}")

# The fonts.
list(GET font_paths 0 font)
qt_ravlin_package_copyright(font_copyright "${font}")
qt_ravlin_licence_file(DejaVu copyright.txt "${font_copyright}")

install(DIRECTORY "${licence_dir}/" DESTINATION licenses)

# THIRD-PARTY.txt: every bundled file, its origin and licence.
set(qt_files "")
foreach(module Core Gui Widgets Network)
    string(APPEND qt_files "  bin\\$<TARGET_FILE_NAME:${QT_RAVLIN_QT}::${module}>\n")
endforeach()
foreach(plugin IN LISTS qt_plugins)
    string(REPLACE "/" "\\" plugin "${plugin}")
    string(APPEND qt_files "  ${plugin}\n")
endforeach()
set(font_files "")
foreach(font IN LISTS fonts)
    string(APPEND font_files "  lib\\fonts\\${font}\n")
endforeach()
file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/THIRD-PARTY.txt" CONTENT "\
Third-party files in this folder
================================

Everything else here is qt_ravlin_gui (BSD-3-Clause, LICENSE).

${qt_files}    Qt ${qt_version} (qtbase): LGPL-3.0-only, with third-party code
    under the licences that licenses\\Qt\\copyright.txt lists.
    licenses\\Qt\\SOURCE.txt says where the source is.
    Texts: licenses\\Qt\\LGPL-3.0.txt, licenses\\Qt\\GPL-3.0.txt

  translations\\qtbase_de.qm
  translations\\qtbase_fr.qm
    Qt's translations: GPL-3.0 with the Qt GPL exception 1.0.
    Texts: licenses\\Qt\\GPL-3.0.txt, licenses\\Qt\\translations-copyright.txt

  bin\\libstdc++-6.dll
  bin\\libgcc_s_seh-1.dll
    The GCC runtime libraries (libstdc++, libgcc): GPL-3.0-or-later WITH
    GCC-exception-3.1.
    Texts: licenses\\GCC\\GPL-3.0.txt, licenses\\GCC\\RUNTIME-LIBRARY-EXCEPTION-3.1.txt,
    licenses\\GCC\\copyright.txt

  bin\\libwinpthread-1.dll
    MinGW-w64 winpthreads: MIT (expat), parts BSD-3-Clause and public domain.
    Text: licenses\\MinGW-w64\\copyright.txt (the winpthreads sections)

${font_files}    DejaVu fonts: Bitstream Vera Fonts licence, DejaVu changes in the
    public domain.
    Text: licenses\\DejaVu\\copyright.txt
")
install(FILES "${PROJECT_BINARY_DIR}/THIRD-PARTY.txt" DESTINATION .)
