# Shared by the install test scripts, which run as CTest scripts (cmake -P).
cmake_minimum_required(VERSION 3.16)

# Runs a command; any exit status but 0 fails the test.
function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "failed (${result}): ${ARGN}")
    endif()
endfunction()

# Nothing in the environment may lead the loader or the build to the tree.
unset(ENV{LD_LIBRARY_PATH})
unset(ENV{CMAKE_PREFIX_PATH})
unset(ENV{PKG_CONFIG_PATH})
set(ENV{QT_QPA_PLATFORM} offscreen)

set(config_args "")
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()

# Configures, builds and runs the tests of a client project that sees the
# installed tree under PREFIX and nothing else of ours.
function(build_and_run_client source binary)
    file(REMOVE_RECURSE "${binary}")
    run(${CMAKE_COMMAND} -S "${source}" -B "${binary}" -G "${GENERATOR}"
        "-DCMAKE_PREFIX_PATH=${PREFIX}" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
        "-DCMAKE_CXX_FLAGS=${CLIENT_FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${CLIENT_FLAGS}" -DCMAKE_BUILD_TYPE=Debug
        "-DEXPECTED_VERSION=${VERSION}" "-DEXPECTED_LIBDIR=${PREFIX}/${LIBDIR}" ${ARGN})
    run(${CMAKE_COMMAND} --build "${binary}" ${config_args})
    run(${CMAKE_COMMAND} -E chdir "${binary}" ctest --output-on-failure ${config_args})
endfunction()
