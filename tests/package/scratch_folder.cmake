# make_scratch_folder(<var> <parent> <name>)
#
# Sets <var> to a new folder <parent>/<name>.XXXXXX made for this run alone, so two runs of one
# check (two suites side by side) never work in the same folder. mktemp makes it atomically;
# without mktemp a random name is taken that no folder has yet.
function(make_scratch_folder var parent name)
  file(MAKE_DIRECTORY "${parent}")
  find_program(LUMO_MKTEMP mktemp)
  if(LUMO_MKTEMP)
    execute_process(COMMAND "${LUMO_MKTEMP}" -d "${parent}/${name}.XXXXXX"
                    RESULT_VARIABLE status OUTPUT_VARIABLE folder ERROR_VARIABLE err
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(status EQUAL 0 AND IS_DIRECTORY "${folder}")
      set(${var} "${folder}" PARENT_SCOPE)
      return()
    endif()
  endif()
  foreach(attempt RANGE 100)
    string(RANDOM LENGTH 12 suffix)
    set(folder "${parent}/${name}.${suffix}")
    if(NOT EXISTS "${folder}")
      file(MAKE_DIRECTORY "${folder}")
      set(${var} "${folder}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "cannot make a scratch folder in ${parent}")
endfunction()
