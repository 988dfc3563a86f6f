#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# pristine_root.sh <folder with .deb files>...
#
# Installs the packages into a pristine Debian root, made with debootstrap
# (--variant=minbase, the host's suite and mirror) in a scratch folder under
# /var/tmp, or copied from QT_RAVLIN_PRISTINE_BASE when that names one made
# before. There, as root:
#   1. each runtime package alone, and what apt pulls in with it, is counted,
#      and purged again;
#   2. every package but the -dbgsym ones is installed, together for both Qt
#      versions when both folders are given, with a compiler, CMake and
#      pkg-config;
#   3. for each Qt, the CMake clients of tests/install and the widgets client
#      through pkg-config are built against /usr and run;
#   4. the include line of every class page of the -doc packages names an
#      installed header.
# Needs root (chroot, mounts) and debootstrap.
set -euo pipefail

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
[ $# -ge 1 ] || { sed -n 's/^# \{0,1\}//; 4p' "${BASH_SOURCE[0]}"; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "pristine_root: needs root" >&2; exit 1; }

work=$(mktemp -d /var/tmp/qt-ravlin-root.XXXXXX)
root=$work/root
mounted=()
cleanup() {
    local m
    for m in "${mounted[@]+"${mounted[@]}"}"; do umount -l "$m" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

if [ -n "${QT_RAVLIN_PRISTINE_BASE:-}" ]; then
    cp -a "$QT_RAVLIN_PRISTINE_BASE" "$root"
else
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
    [ -n "$mirror" ] || mirror=$(sed -n 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' /etc/apt/sources.list 2>/dev/null | head -n1)
    echo "pristine_root: debootstrap $suite from ${mirror:-the default mirror}"
    debootstrap --variant=minbase "$suite" "$root" ${mirror:+"$mirror"} >"$work/debootstrap.log" 2>&1 ||
        { tail -n 20 "$work/debootstrap.log" >&2; exit 1; }
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
for m in proc dev dev/pts; do
    mount --bind "/$m" "$root/$m"
    mounted=("$root/$m" "${mounted[@]+"${mounted[@]}"}")
done

mkdir -p "$root/debs" "$root/clients"
for folder in "$@"; do
    cp "$folder"/*.deb "$root/debs/"
done
rm -f "$root"/debs/*-dbgsym_*.deb
cp -r "$source_dir/tests/install/consumer" "$source_dir/tests/install/widgets_client" "$root/clients/"

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive QT_QPA_PLATFORM=offscreen bash -euo pipefail -c "$1"
}

in_root 'apt-get update -qq'
for runtime in "$root"/debs/lib*-ravlin-gui1_*.deb; do
    runtime=/debs/$(basename "$runtime")
    in_root "
        size() { du -sm --exclude=/proc --exclude=/dev --exclude=/debs --exclude=/var/cache/apt / 2>/dev/null | cut -f1; }
        before=\$(dpkg-query -W | wc -l) before_mb=\$(size)
        apt-get install -y -qq --no-install-recommends $runtime >/dev/null
        after=\$(dpkg-query -W | wc -l) after_mb=\$(size)
        echo \"pristine_root: $(basename "$runtime") alone installs \$((after - before)) packages,\" \
             \"\$((after_mb - before_mb)) MB\"
        apt-get purge -y -qq --autoremove \$(dpkg-deb -f $runtime Package) >/dev/null"
done

in_root '
    before=$(dpkg-query -W | wc -l)
    apt-get install -y -qq --no-install-recommends /debs/*.deb g++ cmake make pkg-config >/dev/null
    echo "pristine_root: installed $(dpkg-query -W -f="\${Package} " | grep -o "[^ ]*ravlin[^ ]*" | xargs)" \
         "with g++, CMake and pkg-config: $(($(dpkg-query -W | wc -l) - before)) packages"'

status=0
for dev in "$root"/debs/lib*-ravlin-gui-dev_*.deb; do
    package=$(dpkg-deb -f "$dev" Package)
    case $package in
    libqt-ravlin-gui-dev) qt=5 name=qt_ravlin_gui include=/usr/include ;;
    *) qt=${package#libqt} qt=${qt%%-*} name=qt${qt}_ravlin_gui include=/usr/include/qt$qt ;;
    esac
    libdir=/usr/lib/$(in_root 'dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch')
    version=$(dpkg-deb -f "$dev" Version) version=${version%-*}
    echo "pristine_root: Qt $qt clients of $package"
    in_root "
        for client in consumer widgets_client; do
            cmake -S /clients/\$client -B /build/qt$qt/\$client --no-warn-unused-cli -DRAVLIN_PACKAGE=$name \
                -DEXPECTED_VERSION=$version -DEXPECTED_LIBDIR=$libdir >/dev/null
            cmake --build /build/qt$qt/\$client >/dev/null
            (cd /build/qt$qt/\$client && ctest --output-on-failure >/dev/null)
        done
        g++ -std=c++17 -fPIC -DRAVLIN_EXPECTED_VERSION='\"$version\"' -DRAVLIN_EXPECTED_LIBDIR='\"$libdir\"' \
            /clients/widgets_client/main.cpp \$(pkg-config --cflags --libs $name) -o /build/qt$qt/pkgconfig_client
        /build/qt$qt/pkgconfig_client
        for page in /usr/share/doc/\$(dpkg-deb -f /debs/\$(basename $dev) Package | sed 's/-dev\$/-doc/')/html/class*.html; do
            case \$page in *-members.html|*/classes.html) continue ;; esac
            header=\$(grep -o '#include &lt;\(<a [^>]*>\)\{0,1\}[^<&]*' \"\$page\" | sed 's/.*[;>]//' | head -n1)
            [ -f $include/\$header ] || { echo \"\$page: include line <\$header> is no header in $include\"; exit 1; }
        done" || status=1
done
[ $status -eq 0 ] && echo "pristine_root: OK"
exit $status
