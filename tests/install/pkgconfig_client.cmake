# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Builds the widgets client with nothing but the compiler and what pkg-config
# says about the moved tree, then runs it.
include("${CMAKE_CURRENT_LIST_DIR}/common.cmake")

find_program(PKG_CONFIG NAMES pkg-config pkgconf)
if(NOT PKG_CONFIG)
    message("SKIP: pkg-config is not installed")
    return()
endif()

build_and_run_pkgconfig_client("${CLIENT_SOURCE}" "${CLIENT_BINARY}")
