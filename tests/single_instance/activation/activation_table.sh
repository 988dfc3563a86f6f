#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# The table of what a user sees when the program is launched again while it
# runs: for every desktop, Qt 5 and Qt 6, launched as a launcher does and from
# a terminal, how many of N tries (default 5) brought the running window to
# the front (on sway by default: marked it urgent, sway's documented answer).
# Each try is one run of the window activation test case on a fresh desktop.
#   tests/single_instance/activation/activation_table.sh [tries]   (after ./run test and ./run test --qt6)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
tries=${1:-5}

# A failed try leaves its test output in this folder, and says where it
# failed on standard error.
failures=$(mktemp -d "${TMPDIR:-/tmp}/activation-table.XXXXXX")

count() { # <test binary> <function> <row>
    local ok=0 i log
    for ((i = 0; i < tries; i++)); do
        log="$failures/$(basename "$(dirname "$(dirname "$(dirname "$1")")")")-${3//[^a-z]/_}-$i.log"
        if "$1" "$2:$3" >"$log" 2>&1; then
            ok=$((ok + 1))
            rm -f "$log"
        else
            echo "activation_table: $3 ($1) failed: $(grep -m1 -A2 '^FAIL!' "$log" | tr '\n' ' ')" >&2
        fi
    done
    echo "$ok/$tries"
}

cells() { # <function> <row prefix>
    local line="" build binary
    for build in build build-qt6; do
        binary="$root/$build/tests/single_instance/activation/tst_windowactivation"
        [ -x "$binary" ] || { line+=" | not built / not built"; continue; }
        line+=" | $(count "$binary" "$1" "$2, launcher") / $(count "$binary" "$1" "$2, terminal")"
    done
    echo "$line"
}

echo "| desktop | Qt 5.15, launcher / terminal | Qt 6.4, launcher / terminal |"
echo "|---|---|---|"
echo "| openbox (X11)$(cells laterLaunchBringsWindowToFront openbox) |"
echo "| KWin on X11, default prevention level$(cells laterLaunchBringsWindowToFront kwin) |"
echo "| Mutter on X11$(cells laterLaunchBringsWindowToFront mutter) |"
echo "| sway 1.7, focus_on_window_activation focus$(cells laterLaunchBringsWindowToFrontOnWayland "sway focusing") |"
echo "| sway 1.7, default (urgent)$(cells laterLaunchBringsWindowToFrontOnWayland "sway default") |"
