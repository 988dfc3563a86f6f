#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Checks the dynamic symbol table of the gui library: the version function and
# the two constants are exported under their plain names, and everything else
# that is exported belongs to one of the public classes.
set -u
lib=$1
fail=0
symbols=$(nm -D --defined-only -S "$lib") || { echo "nm failed on $lib"; exit 1; }
# "type name" per line, names demangled
demangled=$(nm -D --defined-only "$lib" | awk '{ print $2, $3 }' | c++filt)

# "size type name" per line, names demangled
sized=$(awk 'NF == 4 { print $2, $3, $4 }' <<<"$symbols" | c++filt)

expect() { # <description> <type pattern> <name pattern> [<size>]
    local size type name
    while read -r size type name; do
        if [[ $type =~ ^($2)$ && $name =~ ^($3)$ ]] && { [ -z "${4:-}" ] || [ $((16#$size)) -eq "$4" ]; }; then
            return 0
        fi
    done <<<"$sized"
    echo "FAIL: $1"
    fail=1
}
expect "GetDLLVersion_qt_ravlin exported as a plain text symbol" 'T' 'GetDLLVersion_qt_ravlin'
string_size=32 # sizeof(std::string) with the C++11 ABI on LP64
expect "OPTNAME_MULTI exported as a std::string object" '[BDRGS]' 'OPTNAME_MULTI(\[abi:cxx11\])?' $string_size
expect "OPT_MULTI exported as a std::string object" '[BDRGS]' 'OPT_MULTI(\[abi:cxx11\])?' $string_size

internal=$(grep -E 'QtLocalPeer|QtLockedFile|QtLP_Private' <<<"$demangled")
if [ -n "$internal" ]; then
    echo "FAIL: internal classes are exported:"
    echo "$internal"
    fail=1
fi

public='QtRavlin::installTranslations|QtSingleApplication|QtUndoManager|COMUndoManager|QtColorTriangle|RVL::QColorPicker|RVL::QColorLuminancePicker|MultiPageWidget'
# Other than the public surface, only linker-made symbols, weak copies of
# inline functions and templates of the standard library and of Qt (an
# unoptimised build emits those of Qt's exported classes with default
# visibility; UBSan adds Qt type information) and AddressSanitizer's ODR
# markers may appear.
stray=$(grep -v -E "^[A-Z] (GetDLLVersion_qt_ravlin|(OPTNAME_MULTI|OPT_MULTI)(\[abi:cxx11\])?)$" <<<"$demangled" |
    grep -v -E "($public)" |
    grep -v -E "^[A-Za-z] (_init|_fini|_edata|_end|__bss_start)$" |
    grep -v -E "^[WVu] .*(std::|\bQ[A-Z]?[a-z][A-Za-z]*\b|\bq[A-Z][A-Za-z]*\b)" |
    grep -v -E "^[A-Za-z] __odr_asan[._]")
if [ -n "$stray" ]; then
    echo "FAIL: symbols outside the public surface are exported:"
    echo "$stray"
    fail=1
fi

[ $fail -eq 0 ] && echo "exported surface OK"
exit $fail
