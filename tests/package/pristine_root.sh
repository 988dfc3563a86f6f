#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# pristine_root.sh <folder with the source package and the .deb files>
#
# Installs the packages into a pristine Debian root, made with debootstrap
# (--variant=minbase, the host's suite and mirror) in a scratch folder under
# /var/tmp, or copied from QT_RAVLIN_PRISTINE_BASE when that names one made
# before. There, as root:
#   1. each runtime package alone, and what apt pulls in with it, is counted,
#      and purged again;
#   2. the source package's autopkgtest (debian/tests) runs on the root
#      itself, with the packages given: it builds CMake and pkg-config
#      clients of both Qt majors against /usr and runs them;
#   3. every package but the -dbgsym ones is installed, both Qt majors
#      together, and the include line of every class page of the -doc
#      packages names an installed header.
# Needs root (chroot, mounts) and debootstrap.
set -euo pipefail

[ $# -eq 1 ] || { sed -n 's/^# \{0,1\}//; 4p' "${BASH_SOURCE[0]}"; exit 2; }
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

mkdir -p "$root/debs"
cp "$1"/*.deb "$root/debs/"
rm -f "$root"/debs/*-dbgsym_*.deb
dsc=$(ls "$1"/*.dsc)
dpkg-source -x "$dsc" "$root/src" >/dev/null

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive QT_QPA_PLATFORM=offscreen bash -euo pipefail -c "$1"
}

in_root 'apt-get update -qq'
# The gui library's package comes with the core library's, which is in no
# archive apt knows.
for runtime in "$root"/debs/lib*-ravlin-core1_*.deb "$root"/debs/lib*-ravlin-gui1_*.deb; do
    debs=/debs/$(basename "$runtime")
    case $runtime in *-gui1_*) debs+=" /debs/$(basename "${runtime/-gui1_/-core1_}")" ;; esac
    in_root "
        size() { du -sm --exclude=/proc --exclude=/dev --exclude=/debs --exclude=/src --exclude=/var/cache/apt / 2>/dev/null | cut -f1; }
        before=\$(dpkg-query -W | wc -l) before_mb=\$(size)
        apt-get install -y -qq --no-install-recommends $debs >/dev/null
        after=\$(dpkg-query -W | wc -l) after_mb=\$(size)
        echo \"pristine_root: $(echo "$debs" | sed 's|/debs/||g') installs \$((after - before)) packages,\" \
             \"\$((after_mb - before_mb)) MB\"
        apt-get purge -y -qq --autoremove \$(for deb in $debs; do dpkg-deb -f \$deb Package; done) >/dev/null"
done

# The testbed is the root itself ("null"): autopkgtest installs each test's
# dependencies from the archive and the packages given here.
echo "pristine_root: autopkgtest"
in_root 'apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null'
status=0
in_root 'autopkgtest --no-built-binaries --output-dir /autopkgtest /debs/*.deb /src -- null' || status=1

in_root '
    before=$(dpkg-query -W | wc -l)
    apt-get install -y -qq --no-install-recommends /debs/*.deb >/dev/null
    echo "pristine_root: installed $(dpkg-query -W -f="\${Package} " | grep -o "[^ ]*ravlin[^ ]*" | xargs)" \
         "($(($(dpkg-query -W | wc -l) - before)) more packages)"'
for doc in "$root"/debs/lib*-ravlin-gui-doc_*.deb; do
    package=$(dpkg-deb -f "$doc" Package)
    case $package in
    libqt-ravlin-gui-doc) include=/usr/include ;;
    *) qt=${package#libqt} qt=${qt%%-*} include=/usr/include/qt$qt ;;
    esac
    in_root "
        for page in /usr/share/doc/$package/html/class*.html; do
            case \$page in *-members.html|*/classes.html) continue ;; esac
            header=\$(grep -o '#include &lt;\(<a [^>]*>\)\{0,1\}[^<&]*' \"\$page\" | sed 's/.*[;>]//' | head -n1)
            [ -f $include/\$header ] || { echo \"\$page: include line <\$header> is no header in $include\"; exit 1; }
        done" || status=1
done
[ $status -eq 0 ] && echo "pristine_root: OK"
exit $status
