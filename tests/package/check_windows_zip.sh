#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# check_windows_zip.sh <zip> <work dir> <toolchain file> <Windows Qt prefix> [<Qt major>]
#
# Checks the Windows zip as a user with nothing installed meets it: unpacked
# into <work dir>, run in a Wine prefix of its own with nothing on WINEPATH,
# the gallery (a GUI program with a version resource, as are the DLLs)
# writes a screenshot of every page with text in it, prints its help with
# Qt's German texts, and a second start hands its message to the running
# one; a program cross-built against the unpacked tree (with find_package,
# the toolchain file and the Windows Qt's headers and import libraries) runs
# from its bin folder and from a folder of its own with bin on PATH. The
# licences of everything bundled are there.
set -euo pipefail

zip=$(realpath "$1")
work=$2
toolchain=$(realpath "$3")
windows_qt=$(realpath "$4")
major=${5:-5}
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

# The Qt 6 build's names carry the major version, as Qt's own do.
name=qt_ravlin include=include
[ "$major" = 6 ] && name=qt6_ravlin include=include/qt6
for file in "bin/${name}_gui.dll" "bin/${name}_core.dll" "lib/lib${name}_gui.dll.a" "lib/lib${name}_core.dll.a" \
    "$include/qt_ravlin_gui/qtsingleapplication.h" "$include/qt_ravlin_core/qtundostack.h" \
    "lib/cmake/${name}_gui/${name}_gui-config.cmake" "share/${name}_gui/translations/qt_ravlin_gui_de.qm" \
    bin/ravlin-gallery.exe bin/qt.conf plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll \
    plugins/styles/qwindowsvistastyle.dll plugins/imageformats/qgif.dll plugins/imageformats/qico.dll \
    plugins/imageformats/qjpeg.dll translations/qtbase_de.qm translations/qtbase_fr.qm \
    lib/fonts/DejaVuSans.ttf lib/fonts/DejaVuSans-Bold.ttf lib/fonts/DejaVuSansMono.ttf \
    "bin/Qt${major}Core.dll" "bin/Qt${major}Gui.dll" "bin/Qt${major}Widgets.dll" "bin/Qt${major}Network.dll" \
    bin/libstdc++-6.dll bin/libgcc_s_seh-1.dll bin/libwinpthread-1.dll README-windows.txt LICENSE THIRD-PARTY.txt \
    licenses/Qt/LGPL-3.0.txt licenses/Qt/GPL-3.0.txt licenses/Qt/copyright.txt licenses/Qt/SOURCE.txt \
    licenses/Qt/translations-copyright.txt licenses/GCC/GPL-3.0.txt licenses/GCC/RUNTIME-LIBRARY-EXCEPTION-3.1.txt \
    licenses/GCC/copyright.txt licenses/MinGW-w64/copyright.txt licenses/DejaVu/copyright.txt; do
    [ -f "$tree/$file" ] || fail "not in the zip: $file"
done
# Every DLL, plugin and font is accounted for in THIRD-PARTY.txt, ours aside.
while IFS= read -r bundled; do
    relative=${bundled#"$tree"/}
    case "$relative" in bin/${name}_*.dll | bin/ravlin-gallery.exe) continue ;; esac
    grep -qF "  ${relative//\//\\}" "$tree/THIRD-PARTY.txt" || fail "THIRD-PARTY.txt does not name $relative"
done < <(find "$tree" -name '*.dll' -o -name '*.ttf' -o -name 'qtbase_*.qm')
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$tree/licenses/GCC/RUNTIME-LIBRARY-EXCEPTION-3.1.txt" ||
    fail "the GCC Runtime Library Exception is not in licenses/GCC"
# The gallery is a GUI program (subsystem 2); it and both DLLs carry a
# version resource.
headers=$(x86_64-w64-mingw32-objdump -p "$tree/bin/ravlin-gallery.exe")
subsystem=$(grep '^Subsystem' <<<"$headers")
[[ "$subsystem" =~ ^Subsystem[[:space:]]+00000002 ]] || fail "the gallery is not a GUI program: $subsystem"
# Its resources' type table has an icon group (type 14) for Explorer.
grep -qE '^[0-9a-f]+   Entry: ID: 0x00000e,' <<<"$headers" || fail "the gallery has no icon"
version=$(basename "$tree" | cut -d- -f2) # qt_ravlin_gui-<version>-qt<major>-windows-x86_64
for binary in bin/ravlin-gallery.exe "bin/${name}_gui.dll" "bin/${name}_core.dll"; do
    texts=$(strings -el "$tree/$binary")
    grep -qx 'ProductName' <<<"$texts" && grep -qx 'qt_ravlin_gui' <<<"$texts" &&
        grep -qx "$version" <<<"$texts" ||
        fail "no version resource in $binary"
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
# The offscreen platform found the zip's fonts: with none it complains and
# draws pages without a single letter.
if grep -q 'QFontDatabase' "$work/screenshots.log"; then
    fail "the gallery found no fonts: $(grep QFontDatabase "$work/screenshots.log" | sort | uniq -c)"
fi
echo "check_windows_zip: the gallery wrote its $written pages, with text"

# Qt's own texts in German: the help's headings are Qt's.
help=$(timeout 60 wine "$gallery" --lang de --help 2>&1) || fail "the gallery's help failed: $help"
echo "$help" | grep -q '^Optionen:' || fail "the German help lacks Qt's \"Optionen:\": $help"
echo "check_windows_zip: the help shows Qt's texts in German"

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
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" "-DCMAKE_PREFIX_PATH=$tree;$windows_qt" -DRAVLIN_PACKAGE="${name}_gui" \
    -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF >"$work/client-configure.log" 2>&1 ||
    fail "the client did not configure: $(cat "$work/client-configure.log")"
grep -q "${name}_gui_DIR:PATH=$tree/lib/cmake/${name}_gui" "$client/CMakeCache.txt" ||
    fail "the client did not find the package in the unpacked tree: $(grep "${name}_gui_DIR" "$client/CMakeCache.txt")"
cmake --build "$client" >"$work/client-build.log" 2>&1 || fail "the client did not build: $(cat "$work/client-build.log")"
cp "$client/windows_zip_client.exe" "$tree/bin/"
output=$(timeout 60 wine "$(winpath "$tree/bin/windows_zip_client.exe")" 2>&1) ||
    fail "the client failed in bin: $output"
echo "$output" | grep -q 'zip client ok' || fail "the client in bin said: $output"
rm "$tree/bin/windows_zip_client.exe"
echo "check_windows_zip: a client built against the unpacked tree runs from bin"
# Elsewhere, with nothing but bin on the search path, as README-windows says.
mkdir -p "$work/elsewhere"
cp "$client/windows_zip_client.exe" "$work/elsewhere/"
output=$(WINEPATH="$(winpath "$tree/bin")" timeout 60 wine "$(winpath "$work/elsewhere/windows_zip_client.exe")" 2>&1) ||
    fail "the client outside bin failed: $output"
echo "$output" | grep -q 'zip client ok' || fail "the client outside bin said: $output"
echo "check_windows_zip: a client outside bin, with bin on PATH, runs"
