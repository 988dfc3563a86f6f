#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
"""Finds include loops between the source files of the given folders.

A class's header, private header and source count as one unit (foo.h,
foo_p.h and foo.cpp are "foo"); a unit depends on another when one of its
files includes one of the other's, by its own name or as
<qt_ravlin_gui/foo.h>. Two units that depend on each other, directly or
through others, form a loop. The folders are read with their subfolders, and
the same holds between folders: a folder depends on another when one of its
units depends on one of the other's, and no two folders may depend on each
other. No folder may hold more than MAXIMUM_FILES source files directly.
Prints every loop and every crowded folder and exits with 1 if there is one,
with 0 otherwise.

usage: check_include_loops.py FOLDER...
"""

import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.MULTILINE)
SOURCE_SUFFIXES = ('.h', '.cpp')
MAXIMUM_FILES = 20


def unit_of(file_name):
    stem = os.path.splitext(os.path.basename(file_name))[0]
    return stem[:-2] if stem.endswith('_p') else stem


def source_folders(folders):
    """{folder: [source file names]} for the folders and their subfolders."""
    found = {}
    for top in folders:
        for folder, subfolders, names in os.walk(top):
            subfolders.sort()
            found[folder] = sorted(n for n in names if n.endswith(SOURCE_SUFFIXES))
    return found


def read_units(folders):
    """Returns {unit: set of included unit names} and {unit: [files]}."""
    files = {}
    for folder, names in source_folders(folders).items():
        for name in names:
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

    # A unit's folder is the folder of its first file; all of a unit's files
    # lie in one folder.
    folder_of = {unit: os.path.dirname(paths[0]) for unit, paths in files.items()}
    folder_edges = {folder: set() for folder in set(folder_of.values())}
    for unit, others in edges.items():
        for other in others:
            if folder_of[other] != folder_of[unit]:
                folder_edges[folder_of[unit]].add(folder_of[other])
    folder_loops = loops(folder_edges)
    for component in folder_loops:
        print('folder loop: ' + ' <-> '.join(component))
        for unit in sorted(edges):
            for other in sorted(edges[unit]):
                if folder_of[unit] in component and folder_of[other] in component \
                        and folder_of[unit] != folder_of[other]:
                    print('  %s includes %s' % (files[unit][0], files[other][0]))
    if not folder_loops:
        print('no include loops among %d folders' % len(folder_edges))

    crowded = [(folder, len(names)) for folder, names in sorted(source_folders(folders).items())
               if len(names) > MAXIMUM_FILES]
    for folder, count in crowded:
        print('%s holds %d source files, more than %d' % (folder, count, MAXIMUM_FILES))
    return 1 if found or folder_loops or crowded else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
