#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# check_windows_zip.sh <zip> <work dir> <toolchain file> <Windows Qt prefix>
#
# Checks the Windows zip as a user with nothing installed meets it: unpacked
# into <work dir>, run in a Wine prefix of its own with nothing on WINEPATH,
# the gallery writes a screenshot of every page, a second start hands its
# message to the running one, and a program cross-built against the unpacked
# tree (with find_package, the toolchain file and the Windows Qt's headers
# and import libraries) runs from its bin folder.
set -euo pipefail

zip=$(realpath "$1")
work=$2
toolchain=$(realpath "$3")
windows_qt=$(realpath "$4")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "check_windows_zip: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")
(cd "$work" && cmake -E tar xf "$zip")
tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt_ravlin_gui-*')
[ -n "$tree" ] || fail "the zip has no qt_ravlin_gui-* folder at its top"

for file in bin/qt_ravlin_gui.dll bin/qt_ravlin_core.dll lib/libqt_ravlin_gui.dll.a lib/libqt_ravlin_core.dll.a \
    include/qt_ravlin_gui/qtsingleapplication.h include/qt_ravlin_core/qtundostack.h \
    lib/cmake/qt_ravlin_gui/qt_ravlin_gui-config.cmake share/qt_ravlin_gui/translations/qt_ravlin_gui_de.qm \
    bin/ravlin-gallery.exe bin/qt.conf bin/plugins/platforms/qwindows.dll bin/plugins/platforms/qoffscreen.dll \
    bin/Qt5Core.dll bin/Qt5Gui.dll bin/Qt5Widgets.dll bin/Qt5Network.dll \
    bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll README-windows.txt LICENSE; do
    [ -f "$tree/$file" ] || fail "not in the zip: $file"
done
if find "$tree" -name '*_p.h' | grep -q .; then
    fail "internal headers in the zip: $(find "$tree" -name '*_p.h' | tr '\n' ' ')"
fi
# Every DLL and program is stripped.
while IFS= read -r binary; do
    if x86_64-w64-mingw32-objdump -h "$binary" | grep -q '\.debug_'; then
        fail "not stripped: ${binary#"$tree"/}"
    fi
done < <(find "$tree" -name '*.dll' -o -name '*.exe')

# A Wine prefix that has never seen Qt, the compiler or the build tree.
export WINEPREFIX="$work/wineprefix" WINEDEBUG=-all WINEPATH=""
export WINEQT_QPA_PLATFORM=offscreen WINEQT_FORCE_STDERR_LOGGING=1
unset WINEQT_PLUGIN_PATH QT_PLUGIN_PATH
WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
wineserver --wait
winpath() { # A Unix path as Wine's Z: path.
    local path=${1//\//\\}
    echo "Z:$path"
}
gallery=$(winpath "$tree/bin/ravlin-gallery.exe")
ended=0
end_wine() {
    [ "$ended" = 1 ] && return
    ended=1
    WINEPREFIX="$work/wineprefix" wineserver -k 2>/dev/null || true
}
trap end_wine EXIT
# Wine's services start with the first program; started here, they hold no
# output of the checks below open.
wineboot >/dev/null 2>&1

# The gallery starts and writes every page; it fails when one cannot be written.
shots="$work/screenshots"
timeout 120 wine "$gallery" --multi --screenshots "$(winpath "$shots")" >"$work/screenshots.log" 2>&1 ||
    fail "the gallery could not write its screenshots: $(cat "$work/screenshots.log")"
saved=$(grep -c 'ravlin-gallery: saved' "$work/screenshots.log" || true)
written=$(find "$shots" -name 'gallery-*.png' | wc -l)
[ "$saved" -gt 0 ] && [ "$saved" = "$written" ] ||
    fail "the gallery reported $saved screenshots, $written were written: $(cat "$work/screenshots.log")"
for png in "$shots"/gallery-*.png; do
    file "$png" | grep -q 'PNG image data' || fail "not a PNG: $png"
done
echo "check_windows_zip: the gallery wrote its $written pages"

# A second start hands its arguments to the running gallery and ends at once.
id="rv25zip-$$"
running_log="$work/running.log"
timeout 120 wine "$gallery" --id "$id" --print-messages >"$running_log" 2>&1 &
running=$!
for _ in $(seq 600); do
    grep -q 'ready running' "$running_log" && break
    kill -0 "$running" 2>/dev/null || fail "the first gallery ended: $(cat "$running_log")"
    sleep 0.1
done
grep -q 'ready running' "$running_log" || fail "the first gallery did not get ready: $(cat "$running_log")"
timeout 60 wine "$gallery" --id "$id" report-from-zip.txt >"$work/second.log" 2>&1 ||
    fail "the second start failed: $(cat "$work/second.log")"
for _ in $(seq 300); do
    grep -q '^message .*report-from-zip\.txt' "$running_log" && break
    sleep 0.1
done
grep -q '^message .*report-from-zip\.txt' "$running_log" ||
    fail "the running gallery did not get the second start's message: $(cat "$running_log")"
echo "check_windows_zip: a second start handed its message over"
end_wine
wait "$running" 2>/dev/null || true
ended=0

# A program of one's own, built against the unpacked tree, runs from bin/.
client="$work/client"
cmake -S "$here/windows_zip_client" -B "$client" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" "-DCMAKE_PREFIX_PATH=$tree;$windows_qt" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/client-configure.log" 2>&1 ||
    fail "the client did not configure: $(cat "$work/client-configure.log")"
grep -q "qt_ravlin_gui_DIR:PATH=$tree/lib/cmake/qt_ravlin_gui" "$client/CMakeCache.txt" ||
    fail "the client did not find the package in the unpacked tree: $(grep qt_ravlin_gui_DIR "$client/CMakeCache.txt")"
cmake --build "$client" >"$work/client-build.log" 2>&1 || fail "the client did not build: $(cat "$work/client-build.log")"
cp "$client/windows_zip_client.exe" "$tree/bin/"
output=$(timeout 60 wine "$(winpath "$tree/bin/windows_zip_client.exe")" 2>&1) ||
    fail "the client failed: $output"
echo "$output" | grep -q 'zip client ok' || fail "the client said: $output"
rm "$tree/bin/windows_zip_client.exe"
echo "check_windows_zip: a client built against the unpacked tree runs"
