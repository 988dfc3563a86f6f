#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# build-qt.sh <prefix> [jobs] [major]
#
# Builds Qt 5 or Qt 6 (qtbase; major 5 by default) for 64-bit Windows with
# the mingw-w64 posix-thread compilers from Debian's own source package and
# installs it into <prefix>. Debian's tarballs lack the bundled SQLite and
# wintab sources, hence no SQLite driver and no tablet events. Qt 6 is
# cross-built with the build machine's Qt 6 tools (moc, rcc, uic of the
# same version). A finished build leaves <prefix>/.complete; an interrupted
# one starts over. <prefix>/qt-source.txt names the Debian source package
# and its version, <prefix>/qt-copyright.txt is its copyright file.
set -euo pipefail

prefix=$1
jobs=${2:-4}
major=${3:-5}
work="$prefix.build"
case "$major" in
5) package=qtbase-opensource-src ;;
6) package=qt6-base ;;
*) echo "build-qt: no Qt $major" >&2; exit 2 ;;
esac

rm -rf "$prefix" "$work"
mkdir -p "$work/tools"
cd "$work"

# Debian's apt sources list binary packages only; apt-get source needs the
# matching source entry.
sources=/etc/apt/sources.list.d/qt-ravlin-deb-src.sources
if ! apt-get source --print-uris "$package" >/dev/null 2>&1; then
    [ -f /etc/apt/sources.list.d/debian.sources ] ||
        { echo "build-qt: no /etc/apt/sources.list.d/debian.sources to take a deb-src entry from" >&2; exit 1; }
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$sources" >/dev/null
    "${sudo[@]}" apt-get update -qq
fi
apt-get source -qq "$package" >/dev/null
src=$(find "$work" -maxdepth 1 -type d -name 'qt*base*' | head -n1)
# Which source the DLLs were built from, for the note that ships with them.
source_version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)

if [ "$major" = 6 ]; then
    # The host tools must be the very version that is cross-built.
    version=$(sed -n 's/^set(QT_REPO_MODULE_VERSION "\(.*\)")$/\1/p' "$src/.cmake.conf")
    host_cmake=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep '/Qt6CoreTools/Qt6CoreToolsConfig.cmake$')")")
    host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/^[0-9]*://; s/[+-].*//')
    [ "$host_version" = "$version" ] ||
        { echo "build-qt: the source is Qt $version, the host tools are Qt $host_version" >&2; exit 1; }
    cat >"$work/toolchain.cmake" <<'TOOLCHAIN'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TOOLCHAIN
    # OpenGL stays at its default: the Windows platform plugin of 6.4 does
    # not compile without it.
    cmake -S "$src" -B build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_dbus=OFF -DFEATURE_icu=OFF -DFEATURE_openssl=OFF -DFEATURE_sql=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_tabletevent=OFF
    cmake --build build --parallel "$jobs"
    cmake --install build
else
    # qmake calls ${CROSS_COMPILE}g++ and friends: point those names at the
    # posix-thread compilers (std::thread, and the runtime Qt itself expects).
    for tool in ar as dlltool ld nm objcopy objdump ranlib strip windres; do
        ln -s "/usr/bin/x86_64-w64-mingw32-$tool" "tools/x86_64-w64-mingw32-$tool"
    done
    for tool in gcc g++; do
        ln -s "/usr/bin/x86_64-w64-mingw32-$tool-posix" "tools/x86_64-w64-mingw32-$tool"
    done
    export PATH="$work/tools:$PATH"

    mkdir build
    cd build
    "$src/configure" -prefix "$prefix" -opensource -confirm-license \
        -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
        -release -shared -no-opengl -no-dbus -no-icu -no-openssl \
        -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-pcre -qt-harfbuzz \
        -no-sql-sqlite -nomake examples -nomake tests -no-feature-tabletevent
    make -j"$jobs"
    make install
fi
echo "$package $source_version" >"$prefix/qt-source.txt"
cp "$src/debian/copyright" "$prefix/qt-copyright.txt"
cd /
rm -rf "$work"
touch "$prefix/.complete"
