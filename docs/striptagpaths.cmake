# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# cmake -DTAGS=<tag file> -DPREFIX=<folder> -P striptagpaths.cmake
#
# Doxygen writes the absolute folder of every header into the tag file. The
# installed tag file names them as a client includes them, so that it does
# not depend on where the docs were built.
file(READ "${TAGS}" text)
string(REPLACE "<path>${PREFIX}/" "<path>" text "${text}")
file(WRITE "${TAGS}" "${text}")
