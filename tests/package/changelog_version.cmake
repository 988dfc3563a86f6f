# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# The newest entry of the Debian changelog is the project's VERSION with a
# Debian revision.
execute_process(COMMAND "${PARSECHANGELOG}" -l "${CHANGELOG}" -S Version
    RESULT_VARIABLE result OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "dpkg-parsechangelog -l ${CHANGELOG} failed (${result})")
endif()
if(NOT version MATCHES "^${VERSION}-[0-9]+$")
    message(FATAL_ERROR "the Debian changelog is at ${version}; the project is at ${VERSION}")
endif()
