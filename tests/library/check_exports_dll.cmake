# SPDX-FileCopyrightText: 2026 The qt_ravlin_gui authors
# SPDX-License-Identifier: BSD-3-Clause
# Run as a CTest script: checks the export table of the gui DLL, as objdump -p
# prints it. The version function is exported under its plain name, the two
# constants and every public class are exported, the internal classes are not.
execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p failed (${result}) on ${LIBRARY}")
endif()
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" start)
if(start LESS 0)
    message(FATAL_ERROR "no export table in ${LIBRARY}")
endif()
string(SUBSTRING "${dump}" ${start} -1 exports)

set(fail OFF)
# GCC marks the std::string objects with their ABI tag: _Z13OPTNAME_MULTIB5cxx11.
foreach(name "GetDLLVersion_qt_ravlin" "(_Z13)?OPTNAME_MULTI(B5cxx11)?" "(_Z9)?OPT_MULTI(B5cxx11)?")
    if(NOT exports MATCHES "\\] ${name}\n")
        message(SEND_ERROR "not exported: ${name}")
        set(fail ON)
    endif()
endforeach()
foreach(class QtSingleApplication QtUndoManager COMUndoManager QtColorTriangle QColorPicker
              QColorLuminancePicker MultiPageWidget)
    if(NOT exports MATCHES "${class}")
        message(SEND_ERROR "class not exported: ${class}")
        set(fail ON)
    endif()
endforeach()
if(exports MATCHES "QtLocalPeer|QtLockedFile|QtLP_Private")
    message(SEND_ERROR "internal classes are exported")
    set(fail ON)
endif()
if(NOT fail)
    message(STATUS "exported surface OK")
endif()
