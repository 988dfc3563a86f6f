#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
"""Finds include loops between the source files of the given folders.

A class's header, private header and source count as one unit (foo.h,
foo_p.h and foo.cpp are "foo"); a unit depends on another when one of its
files includes one of the other's, by its own name or as
<qt_ravlin_gui/foo.h>. Two units that depend on each other, directly or
through others, form a loop. Prints every loop and exits with 1 if there is
one, with 0 otherwise.

usage: check_include_loops.py FOLDER...
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = ('.h', '.cpp')


def unit_of(file_name):
    stem = os.path.splitext(os.path.basename(file_name))[0]
    return stem[:-2] if stem.endswith('_p') else stem


def read_units(folders):
    """Returns {unit: set of included unit names} and {unit: [files]}."""
    files = {}
    for folder in folders:
        for name in sorted(os.listdir(folder)):
            if name.endswith(SOURCE_SUFFIXES):
                files.setdefault(unit_of(name), []).append(os.path.join(folder, name))
    edges = {}
    for unit, paths in files.items():
        wanted = set()
        for path in paths:
            with open(path, encoding='utf-8') as f:
                for included in INCLUDE.findall(f.read()):
                    if included.endswith(SOURCE_SUFFIXES):
                        other = unit_of(included)
                        if other in files and other != unit:
                            wanted.add(other)
        edges[unit] = wanted
    return edges, files


def loops(edges):
    """The strongly connected components with more than one unit (Tarjan)."""
    index = {}
    low = {}
    stack = []
    on_stack = set()
    found = []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on_stack.add(unit)
        for other in sorted(edges[unit]):
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on_stack:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == unit:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for unit in sorted(edges):
        if unit not in index:
            visit(unit)
    return found


def main(folders):
    if not folders:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    edges, files = read_units(folders)
    found = loops(edges)
    for component in found:
        print('include loop: ' + ' <-> '.join(component))
        for unit in component:
            for other in sorted(edges[unit] & set(component)):
                print('  %s includes %s' % (unit, other))
    if not found:
        print('no include loops among %d units' % len(files))
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
