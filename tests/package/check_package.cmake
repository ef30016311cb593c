# cmake -DSOURCE_DIR=<repo> -DBUILD_DIR=<build> -DMAXHOST=<maxhost> -DWORK_ROOT=<folder for scratch folders>
#       -DPACKAGE_NAME=<name> -DVERSION=<version> -DMODULE=<external file name>
#       -P check_package.cmake
#
# Installs the Max package as a user would (cmake --install --prefix), then checks its layout,
# its package-info.json, and that maxhost runs lumo.rename and its help patch from the package
# folder.
cmake_minimum_required(VERSION 3.20)
set(faults "")
macro(fault text)
  list(APPEND faults "${text}")
endmacro()

include("${CMAKE_CURRENT_LIST_DIR}/scratch_folder.cmake")
make_scratch_folder(WORK_DIR "${WORK_ROOT}" install)
file(MAKE_DIRECTORY "${WORK_DIR}/home" "${WORK_DIR}/decoy")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}/prefix"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}")
endif()
set(pkg "${WORK_DIR}/prefix/${PACKAGE_NAME}")

# ---- layout: what a Max package has, and nothing else at its top
foreach(path package-info.json README.md "externals/${MODULE}")
  if(NOT EXISTS "${pkg}/${path}")
    fault("the package has no ${path}")
  endif()
endforeach()
file(GLOB top RELATIVE "${pkg}" "${pkg}/*")
foreach(entry ${top})
  if(NOT entry MATCHES "^(package-info\\.json|README\\.md|externals|help|docs|examples)$")
    fault("the package holds ${entry}, which a Max package has no place for")
  endif()
endforeach()
# Help patches, reference pages and examples of the source tree all reach the package as they
# are (each folder is checked once it exists in the source tree).
foreach(kind "help/*.maxhelp" "docs/refpages/*.maxref.xml" "examples/*.maxhost" "examples/*.maxpat")
  file(GLOB sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${kind}")
  foreach(rel ${sources})
    if(NOT EXISTS "${pkg}/${rel}")
      fault("the package has no ${rel}")
    else()
      execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${SOURCE_DIR}/${rel}" "${pkg}/${rel}"
                      RESULT_VARIABLE differ)
      if(differ)
        fault("the package's ${rel} differs from the source tree's")
      endif()
    endif()
  endforeach()
endforeach()
file(GLOB examples "${pkg}/examples/*")
if(NOT examples)
  fault("the package has no examples")
endif()

# ---- package-info.json
if(EXISTS "${pkg}/package-info.json")
  file(READ "${pkg}/package-info.json" info)
  string(JSON name ERROR_VARIABLE json_error GET "${info}" name)
  if(json_error)
    fault("package-info.json is no JSON object with a name: ${json_error}")
  else()
    string(REPLACE "." "\\." version_regex "${VERSION}")
    foreach(check "name=^${PACKAGE_NAME}$" "version=^${version_regex}$" "author=." "description=."
                  "max_version_min=^[0-9]+(\\.[0-9]+)*$")
      string(REGEX MATCH "^[^=]*" key "${check}")
      string(REGEX REPLACE "^[^=]*=" "" pattern "${check}")
      string(JSON value ERROR_VARIABLE json_error GET "${info}" ${key})
      if(json_error OR NOT value MATCHES "${pattern}")
        fault("package-info.json: ${key} is \"${value}\", expected to match ${pattern}")
      endif()
    endforeach()
    # "os": each system names the processors the externals were built for.
    string(JSON systems ERROR_VARIABLE json_error LENGTH "${info}" os)
    if(json_error OR systems EQUAL 0)
      fault("package-info.json names no system under \"os\"")
    else()
      math(EXPR last "${systems} - 1")
      foreach(i RANGE ${last})
        string(JSON system MEMBER "${info}" os ${i})
        string(JSON platforms ERROR_VARIABLE json_error LENGTH "${info}" os ${system} platform)
        if(json_error OR platforms EQUAL 0)
          fault("package-info.json: os.${system} names no platform")
        endif()
      endforeach()
    endif()
  endif()
endif()

# ---- maxhost runs the package from its own folder
# Runs maxhost in the package folder with a fresh HOME and no MAXHOST_PATH; sets run_status,
# run_out, run_err.
function(run_maxhost)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env --unset=MAXHOST_PATH "HOME=${WORK_DIR}/home" "${MAXHOST}" ${ARGN}
    WORKING_DIRECTORY "${pkg}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(run_status "${status}" PARENT_SCOPE)
  set(run_out "${out}" PARENT_SCOPE)
  set(run_err "${err}" PARENT_SCOPE)
endfunction()

# --path comes before maxhost's built-in folder (the build's externals): an unloadable file in
# a --path folder is the one maxhost tries, so the runs below use the package's external.
file(WRITE "${WORK_DIR}/decoy/${MODULE}" "")
file(WRITE "${WORK_DIR}/rename.maxhost"
     "new r lumo.rename\nsend r rename 3 7\nsend r source 3 xyz 0. 1. 0.\n")
run_maxhost(--path "${WORK_DIR}/decoy" "${WORK_DIR}/rename.maxhost")
if(NOT run_err MATCHES "cannot load ${WORK_DIR}/decoy/${MODULE}")
  fault("maxhost did not look in its --path folder before its own:\n${run_out}${run_err}")
endif()

run_maxhost(--path "${pkg}/externals" "${WORK_DIR}/rename.maxhost")
if(NOT run_status EQUAL 0 OR run_err OR NOT run_out MATCHES "out r 0: source 7 xyz 0\\. 1\\. 0\\.")
  fault("lumo.rename from the package did not rename (status ${run_status}):\n${run_out}${run_err}")
endif()

file(GLOB help_patches RELATIVE "${pkg}" "${pkg}/help/*.maxhelp")
foreach(help ${help_patches})
  run_maxhost(--path "${pkg}/externals" "${help}")
  string(REGEX MATCH "(^|\n)(error|bug)( [^ ]+)?: [^\n]*" error_line "${run_out}")
  if(NOT run_status EQUAL 0 OR run_err OR error_line)
    fault("${help} did not run cleanly from the package (status ${run_status}):\n${run_out}${run_err}")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The installed package at ${pkg} is not right:\n  ${text}")
endif()
list(LENGTH help_patches help_count)
file(REMOVE_RECURSE "${WORK_DIR}") # a failed check keeps its folder to be looked at
message(STATUS "The installed package is complete; ${help_count} help patches ran")
