# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Builds and runs one CMake client against the moved tree.
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")
build_and_run_client("${CLIENT_SOURCE}" "${CLIENT_BINARY}")
