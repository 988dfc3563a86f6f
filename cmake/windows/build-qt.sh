#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# build-qt.sh <prefix> [jobs]
#
# Builds Qt 5 (qtbase) for 64-bit Windows with the mingw-w64 posix-thread
# compilers from Debian's own source package and installs it into <prefix>.
# Debian's tarball lacks the bundled SQLite and wintab sources, hence no
# SQLite driver and no tablet events. A finished build leaves
# <prefix>/.complete; an interrupted one starts over.
set -euo pipefail

prefix=$1
jobs=${2:-4}
work="$prefix.build"

rm -rf "$prefix" "$work"
mkdir -p "$work/tools"
cd "$work"

# Debian's apt sources list binary packages only; apt-get source needs the
# matching source entry.
sources=/etc/apt/sources.list.d/qt-ravlin-deb-src.sources
if ! apt-get source --print-uris qtbase-opensource-src >/dev/null 2>&1; then
    [ -f /etc/apt/sources.list.d/debian.sources ] ||
        { echo "build-qt: no /etc/apt/sources.list.d/debian.sources to take a deb-src entry from" >&2; exit 1; }
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo[@]}" tee "$sources" >/dev/null
    "${sudo[@]}" apt-get update -qq
fi
apt-get source -qq qtbase-opensource-src >/dev/null
src=$(find "$work" -maxdepth 1 -type d -name 'qtbase-opensource-src-*' | head -n1)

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
cd /
rm -rf "$work"
touch "$prefix/.complete"
