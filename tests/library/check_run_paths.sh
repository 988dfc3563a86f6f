#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# No run path of the given binaries has an empty or relative entry: the
# loader would take it for the current directory and look for libraries
# wherever the program was started.
set -euo pipefail
status=0
for binary in "$@"; do
    paths=$(readelf -d "$binary" | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]/\2/p')
    [ -n "$paths" ] || continue
    IFS=: read -r -a entries <<< "$paths:"
    if [[ "$paths" == *: || "$paths" == :* || "$paths" == *::* ]]; then
        echo "$binary: run path '$paths' has an empty entry"
        status=1
    fi
    for entry in "${entries[@]}"; do
        if [ -n "$entry" ] && [[ "$entry" != /* && "$entry" != '$ORIGIN'* ]]; then
            echo "$binary: run path entry '$entry' is relative"
            status=1
        fi
    done
done
exit $status
