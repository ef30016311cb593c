# cmake -DSOURCE_DIR=<repo> -DWORK_ROOT=<folder for scratch folders> -DGENERATOR=<generator> -DCXX=<compiler>
#       -DC=<compiler> -P sdk_wiring_test.cmake
#
# The official SDK is not on this machine, so its build is checked against a stand-in: a folder
# laid out as the SDK's base is, holding our host's headers under the SDK's folder names. With
# it, -DMAX_SDK_ROOT must configure and sdk-syntax-check must compile the plug-in's sources
# from that folder. A stand-in missing a header must fail the check, which shows the headers
# come from MAX_SDK_ROOT and not from host/include; a folder with no SDK must fail to
# configure with a message naming it.
cmake_minimum_required(VERSION 3.20)
include("${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cmake")
make_scratch_folder(WORK_DIR "${WORK_ROOT}" sdk-wiring)
set(faults "")

# A stand-in SDK base with the headers of host/include, less the ones named.
function(make_sdk root)
  set(includes "${root}/c74support/max-includes")
  file(MAKE_DIRECTORY "${includes}")
  file(GLOB headers "${SOURCE_DIR}/host/include/*.h" "${SOURCE_DIR}/host/include/*.def")
  file(COPY ${headers} DESTINATION "${includes}")
  foreach(missing ${ARGN})
    file(REMOVE "${includes}/${missing}")
  endforeach()
endfunction()

# Configures the project in <build> with MAX_SDK_ROOT=<root> and, when that works, builds
# sdk-syntax-check; sets configured, checked and log.
function(configure_and_check build root)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${build}" -G "${GENERATOR}"
            "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_C_COMPILER=${C}" "-DMAX_SDK_ROOT=${root}"
            -DLUMO_BUILD_TESTS=OFF -DLUMO_BUILD_BENCH=OFF
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(log "${out}${err}")
  set(configured FALSE)
  set(checked FALSE)
  if(status EQUAL 0)
    set(configured TRUE)
    execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --target sdk-syntax-check
                    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    string(APPEND log "${out}${err}")
    if(status EQUAL 0)
      set(checked TRUE)
    endif()
  endif()
  set(configured ${configured} PARENT_SCOPE)
  set(checked ${checked} PARENT_SCOPE)
  set(log "${log}" PARENT_SCOPE)
endfunction()

# The whole stand-in: configures, and every source passes the syntax check.
make_sdk("${WORK_DIR}/sdk")
configure_and_check("${WORK_DIR}/build" "${WORK_DIR}/sdk")
if(NOT checked)
  list(APPEND faults "with a complete SDK stand-in, sdk-syntax-check failed:\n${log}")
elseif(NOT log MATCHES "Syntax check against the Max SDK: rename/main\\.cpp")
  list(APPEND faults "sdk-syntax-check did not check rename/main.cpp:\n${log}")
endif()

# A stand-in without ext_path.h: a plug-in source that includes it must fail.
make_sdk("${WORK_DIR}/sdk-incomplete" ext_path.h)
configure_and_check("${WORK_DIR}/build-incomplete" "${WORK_DIR}/sdk-incomplete")
if(NOT configured)
  list(APPEND faults "an SDK stand-in without ext_path.h did not configure:\n${log}")
elseif(checked OR NOT log MATCHES "ext_path\\.h")
  list(APPEND faults "sdk-syntax-check took ext_path.h from somewhere else than MAX_SDK_ROOT:\n${log}")
endif()

# No SDK at all in the folder given.
file(MAKE_DIRECTORY "${WORK_DIR}/not-an-sdk")
configure_and_check("${WORK_DIR}/build-none" "${WORK_DIR}/not-an-sdk")
# CMake wraps long messages, so the words may stand on different lines.
if(configured OR NOT log MATCHES "holds[ \t\r\n]+no[ \t\r\n]+Max[ \t\r\n]+SDK")
  list(APPEND faults "MAX_SDK_ROOT without an SDK did not stop the configure with a reason:\n${log}")
endif()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "The SDK build configures and checks against an SDK stand-in")
