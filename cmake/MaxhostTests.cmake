# maxhost_add_tests(DIR [PREFIX P] [SUFFIX S] [PATH DIR...] [COPY PATH...] [LABELS L...])
#   registers each DIR/NAME.maxhost as the CTest test P NAME S, run by "maxhost test" against
#   DIR/NAME.expected (and NAME.stderr). PATH: folders of externals for the host; COPY:
#   files and folders copied into each script's working folder.
# maxhost_add_test(NAME TEST SCRIPT FILE [PATH DIR...] [COPY PATH...] [LABELS L...])
#   registers one script.
# The tests see only the externals of PATH (MAXHOST_PATH is emptied for them), so that a
# test passes or fails the same way in every shell. The host is the target maxhost::maxhost:
# the imported one of find_package(maxhost), or the one a build of maxhost itself makes.
include_guard(GLOBAL)

function(maxhost_add_test)
  cmake_parse_arguments(ARG "" "NAME;SCRIPT" "PATH;COPY;LABELS" ${ARGN})
  if(NOT ARG_NAME OR NOT ARG_SCRIPT)
    message(FATAL_ERROR "maxhost_add_test needs NAME and SCRIPT")
  endif()
  set(options "")
  foreach(dir ${ARG_PATH})
    list(APPEND options --path "${dir}")
  endforeach()
  foreach(path ${ARG_COPY})
    list(APPEND options --copy "${path}")
  endforeach()
  add_test(NAME "${ARG_NAME}" COMMAND maxhost::maxhost test ${options} "${ARG_SCRIPT}")
  set_tests_properties("${ARG_NAME}" PROPERTIES ENVIRONMENT "MAXHOST_PATH=")
  if(ARG_LABELS)
    set_tests_properties("${ARG_NAME}" PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

function(maxhost_add_tests dir)
  cmake_parse_arguments(ARG "" "PREFIX;SUFFIX" "PATH;COPY;LABELS" ${ARGN})
  get_filename_component(dir "${dir}" ABSOLUTE)
  file(GLOB scripts CONFIGURE_DEPENDS "${dir}/*.maxhost")
  if(NOT scripts)
    message(WARNING "maxhost_add_tests: no *.maxhost in ${dir}")
  endif()
  foreach(script ${scripts})
    get_filename_component(name "${script}" NAME_WLE)
    maxhost_add_test(NAME "${ARG_PREFIX}${name}${ARG_SUFFIX}" SCRIPT "${script}"
                     PATH ${ARG_PATH} COPY ${ARG_COPY} LABELS ${ARG_LABELS})
  endforeach()
endfunction()
