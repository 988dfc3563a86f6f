# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# The newest entry of the Debian changelog is the project's VERSION with a
# Debian revision, signed by the source package's Maintainer.
function(parse field variable)
    execute_process(COMMAND "${PARSECHANGELOG}" -l "${CHANGELOG}" -S ${field}
        RESULT_VARIABLE result OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "dpkg-parsechangelog -l ${CHANGELOG} -S ${field} failed (${result})")
    endif()
    set(${variable} "${value}" PARENT_SCOPE)
endfunction()

parse(Version version)
if(NOT version MATCHES "^${VERSION}-[0-9]+$")
    message(FATAL_ERROR "the Debian changelog is at ${version}; the project is at ${VERSION}")
endif()

parse(Maintainer signer)
file(STRINGS "${CONTROL}" maintainer REGEX "^Maintainer: ")
string(REGEX REPLACE "^Maintainer: *" "" maintainer "${maintainer}")
if(NOT signer STREQUAL maintainer)
    message(FATAL_ERROR "the Debian changelog is signed by \"${signer}\"; debian/control's Maintainer is "
                        "\"${maintainer}\"")
endif()
