# Building the plug-in with the official Max SDK (-DMAX_SDK_ROOT=<the SDK's base folder>).
#
# Our own build is left as it is: lumo.rename.so, libmaxhost and the tests keep building, so the
# suite still runs. On top of it this file offers:
#   max_sdk_api                    the SDK's headers, platform macros and host library, in place
#                                  of maxhost_api and libmaxhost;
#   lumo_add_max_external(<tgt>)   <tgt>_sdk: the same plug-in built against max_sdk_api, as a
#                                  .mxo bundle on macOS or a .mxe64 module on Windows (on other
#                                  systems a .so in externals-sdk/ for maxhost); with
#                                  LUMO_SDK_OBJECTS_ONLY, object files only;
#   lumo_add_sdk_syntax_check(...) the target sdk-syntax-check, which compiles the plug-in's
#                                  sources with -fsyntax-only against the SDK's headers alone,
#                                  on any system.

option(LUMO_SDK_OBJECTS_ONLY
       "Compile the Max external and the libraries it carries against the SDK without linking"
       OFF)

# Users may point at the SDK's base folder (the one holding c74support/) or at the folder of the
# whole SDK, which keeps its base under source/max-sdk-base.
set(_lumo_sdk_base "")
foreach(candidate "${MAX_SDK_ROOT}" "${MAX_SDK_ROOT}/source/max-sdk-base")
  if(EXISTS "${candidate}/c74support/max-includes/ext.h")
    set(_lumo_sdk_base "${candidate}")
    break()
  endif()
endforeach()
if(NOT _lumo_sdk_base)
  message(FATAL_ERROR
    "MAX_SDK_ROOT=${MAX_SDK_ROOT} holds no Max SDK: expected c74support/max-includes/ext.h in it "
    "(or in its source/max-sdk-base). Point MAX_SDK_ROOT at the SDK's base folder, or leave it "
    "unset to build with our own host only.")
endif()
get_filename_component(_lumo_sdk_base "${_lumo_sdk_base}" ABSOLUTE)
set(LUMO_SDK_EXTERNALS_DIR "${CMAKE_BINARY_DIR}/externals-sdk")
file(MAKE_DIRECTORY "${LUMO_SDK_EXTERNALS_DIR}")
set(MAX_SDK_INCLUDES "${_lumo_sdk_base}/c74support/max-includes"
    CACHE INTERNAL "The Max SDK's header folder")
set(MAX_SDK_MSP_INCLUDES "${_lumo_sdk_base}/c74support/msp-includes"
    CACHE INTERNAL "The Max SDK's audio header folder")
message(STATUS "Max SDK headers: ${MAX_SDK_INCLUDES} ${MAX_SDK_MSP_INCLUDES}")

# Macros the SDK's headers select their platform by. Extra ones can be given here, e.g. to try
# the syntax check on a system the SDK does not target.
if(APPLE)
  set(_lumo_sdk_default_definitions MAC_VERSION)
elseif(WIN32)
  set(_lumo_sdk_default_definitions WIN_VERSION)
else()
  set(_lumo_sdk_default_definitions "")
endif()
set(LUMO_MAX_SDK_DEFINITIONS "${_lumo_sdk_default_definitions}" CACHE STRING
    "Preprocessor definitions for everything compiled against the Max SDK's headers")

add_library(max_sdk_api INTERFACE)
# The SDK's headers are the platform's, not ours: as system headers, what a compiler says about
# them (MSVC pragmas under GCC, unused inline helpers) does not drown what it says about ours.
target_include_directories(max_sdk_api SYSTEM INTERFACE "${MAX_SDK_INCLUDES}" "${MAX_SDK_MSP_INCLUDES}")
target_compile_definitions(max_sdk_api INTERFACE ${LUMO_MAX_SDK_DEFINITIONS})
if(APPLE)
  # The SDK ships the host's calls as the MaxAPI framework, which Max.app provides at run time.
  # Without it, the calls stay undefined and are looked up in the loading Max, which works as
  # well for a bundle.
  if(EXISTS "${MAX_SDK_INCLUDES}/MaxAPI.framework")
    target_link_options(max_sdk_api INTERFACE "-F${MAX_SDK_INCLUDES}" "SHELL:-framework MaxAPI")
  else()
    target_link_options(max_sdk_api INTERFACE "SHELL:-undefined dynamic_lookup")
  endif()
elseif(WIN32)
  find_library(MAX_SDK_API_LIBRARY MaxAPI PATHS "${MAX_SDK_INCLUDES}/x64" NO_DEFAULT_PATH)
  if(MAX_SDK_API_LIBRARY)
    target_link_libraries(max_sdk_api INTERFACE "${MAX_SDK_API_LIBRARY}")
  elseif(LUMO_SDK_OBJECTS_ONLY)
    message(STATUS "Max SDK: no x64/MaxAPI.lib; the external is compiled, not linked")
  else()
    message(FATAL_ERROR "The Max SDK at ${_lumo_sdk_base} has no x64/MaxAPI.lib "
                        "(-DLUMO_SDK_OBJECTS_ONLY=ON compiles the external without linking it)")
  endif()
endif()

# The include folders that maxhost_api gives; the SDK's headers stand in for them.
function(_lumo_our_host_includes out)
  get_target_property(dirs maxhost_api INTERFACE_INCLUDE_DIRECTORIES)
  set(${out} "${dirs}" PARENT_SCOPE)
endfunction()

# The sources of a target as absolute paths.
function(_lumo_target_sources out target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(result "")
  foreach(src ${sources})
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${dir}/${src}")
    endif()
    list(APPEND result "${src}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# The static libraries an external carries, in the order they depend on each other. Each is
# built again for the SDK's externals, with their visibility (below).
set(LUMO_SDK_CARRIED_LIBRARIES vortadsp registry vortamax)

# Link items with our host swapped for the SDK's, and our libraries for their SDK variants.
# libmaxhost itself has no place in a plug-in: it is what Max is to a real external.
function(_lumo_map_link_items out)
  set(result "")
  foreach(item ${ARGN})
    string(REGEX REPLACE "(^|:)maxhost_api(>|$)" "\\1max_sdk_api\\2" item "${item}")
    foreach(lib ${LUMO_SDK_CARRIED_LIBRARIES})
      string(REGEX REPLACE "(^|:)${lib}(>|$)" "\\1${lib}_sdk\\2" item "${item}")
    endforeach()
    if(item MATCHES "(^|:)maxhost(>|$)")
      message(FATAL_ERROR "A plug-in links libmaxhost (${item}); it may link maxhost_api only")
    endif()
    list(APPEND result "${item}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# <target>_sdk: <target> again, compiled against the SDK's headers instead of ours.
function(_lumo_sdk_variant target type)
  _lumo_target_sources(sources ${target})
  set(variant ${target}_sdk)
  add_library(${variant} ${type} ${sources})
  _lumo_our_host_includes(ours)
  foreach(prop INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
    get_target_property(dirs ${target} ${prop})
    if(dirs)
      list(REMOVE_ITEM dirs ${ours})
      set_property(TARGET ${variant} PROPERTY ${prop} "${dirs}")
    endif()
  endforeach()
  foreach(prop COMPILE_DEFINITIONS INTERFACE_COMPILE_DEFINITIONS)
    get_target_property(defs ${target} ${prop})
    if(defs)
      set_property(TARGET ${variant} PROPERTY ${prop} "${defs}")
    endif()
  endforeach()
  foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${prop})
    if(items)
      _lumo_map_link_items(items ${items})
      set_property(TARGET ${variant} PROPERTY ${prop} "${items}")
    endif()
  endforeach()
  # Source properties belong to the folder that set them: carry them over to this one.
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(src ${sources})
    foreach(prop COMPILE_DEFINITIONS COMPILE_OPTIONS)
      get_source_file_property(value "${src}" DIRECTORY "${dir}" ${prop})
      if(value)
        set_property(SOURCE "${src}" APPEND PROPERTY ${prop} "${value}")
      endif()
    endforeach()
  endforeach()
  # Max loads many externals into one process: only the entry points (C74_EXPORT) leave this
  # one, so two externals carrying different copies of our libraries never meet.
  set_target_properties(${variant} PROPERTIES
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  if(MSVC)
    # No C++ runtime to install next to Max: the external carries its own.
    set_property(TARGET ${variant} PROPERTY MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
  endif()
endfunction()

# lumo_add_max_external(<module target>)
# Builds <target>_sdk, the external Max loads, into the externals folder next to <target>:
# <name>.mxo on macOS, <name>.mxe64 on Windows, where <name> is <target>'s OUTPUT_NAME (the class
# name). The libraries it carries are built again for it, against the SDK's headers.
function(lumo_add_max_external target)
  # Without the platform's host library (a cross-compile, CI): object libraries of the same
  # sources, compiled as the external's would be, and nothing linked.
  if(LUMO_SDK_OBJECTS_ONLY AND (APPLE OR WIN32))
    foreach(lib ${LUMO_SDK_CARRIED_LIBRARIES} ${target})
      if(NOT TARGET ${lib}_sdk)
        _lumo_sdk_variant(${lib} OBJECT)
      endif()
    endforeach()
    return()
  endif()
  foreach(lib ${LUMO_SDK_CARRIED_LIBRARIES})
    if(NOT TARGET ${lib}_sdk)
      _lumo_sdk_variant(${lib} STATIC)
    endif()
  endforeach()
  _lumo_sdk_variant(${target} MODULE)
  set(external ${target}_sdk)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT APPLE AND NOT WIN32)
    # No Max runs here, but maxhost loads an external made with the SDK's headers as it loads
    # ours (the interface is one): <name>.so in LUMO_SDK_EXTERNALS_DIR, which the script tests
    # run against as well.
    message(STATUS "Max SDK: no Max runs on ${CMAKE_SYSTEM_NAME}; ${name}.so is built with the "
                   "SDK's headers for maxhost, in ${LUMO_SDK_EXTERNALS_DIR}")
    set_target_properties(${external} PROPERTIES
      OUTPUT_NAME "${name}" PREFIX "" SUFFIX ".so"
      LIBRARY_OUTPUT_DIRECTORY "${LUMO_SDK_EXTERNALS_DIR}")
    return()
  endif()
  set_target_properties(${external} PROPERTIES
    OUTPUT_NAME "${name}" PREFIX ""
    LIBRARY_OUTPUT_DIRECTORY "${LUMO_EXTERNALS_DIR}")
  if(APPLE)
    _lumo_make_bundle(${external} "${name}")
  else()
    set_target_properties(${external} PROPERTIES SUFFIX ".mxe64")
  endif()
endfunction()

# A Max external on macOS is a loadable bundle (a MODULE is linked as MH_BUNDLE) with the
# extension .mxo, an Info.plist saying it is one, and a PkgInfo with the same type and creator.
function(_lumo_make_bundle external name)
  string(REGEX REPLACE "[^A-Za-z0-9.-]" "-" identifier_name "${name}")
  set_target_properties(${external} PROPERTIES
    BUNDLE TRUE
    BUNDLE_EXTENSION mxo
    MACOSX_BUNDLE_INFO_PLIST "${PROJECT_SOURCE_DIR}/package/Info.plist.in"
    MACOSX_BUNDLE_BUNDLE_NAME "${name}"
    MACOSX_BUNDLE_GUI_IDENTIFIER "${LUMO_BUNDLE_ID_PREFIX}.${identifier_name}"
    MACOSX_BUNDLE_BUNDLE_VERSION "${PROJECT_VERSION}"
    MACOSX_BUNDLE_SHORT_VERSION_STRING "${PROJECT_VERSION}"
    MACOSX_BUNDLE_COPYRIGHT "${LUMO_DOC_COPYRIGHT}")
  # Max runs natively on both kinds of Mac; one universal external serves them all unless the
  # build asks for other architectures.
  if(NOT CMAKE_OSX_ARCHITECTURES)
    set_target_properties(${external} PROPERTIES OSX_ARCHITECTURES "x86_64;arm64")
  endif()
  add_custom_command(TARGET ${external} POST_BUILD
    COMMAND /bin/sh -c "printf 'iLaX????' > \"$1/PkgInfo\"" sh "$<TARGET_BUNDLE_CONTENT_DIR:${external}>"
    VERBATIM)
  # Apple silicon loads signed code only; an ad-hoc signature, made after the bundle is
  # complete, is what a locally built external needs.
  find_program(LUMO_CODESIGN codesign)
  if(LUMO_CODESIGN)
    add_custom_command(TARGET ${external} POST_BUILD
      COMMAND "${LUMO_CODESIGN}" --force --sign - "$<TARGET_BUNDLE_DIR:${external}>"
      VERBATIM)
  endif()
endfunction()

set(LUMO_BUNDLE_ID_PREFIX "org.lumo" CACHE STRING
    "Reverse-domain prefix of the package and of its externals' bundle identifiers")

# lumo_add_sdk_syntax_check(<targets>...)
# sdk-syntax-check: every C and C++ source of the targets, compiled with -fsyntax-only (/Zs with
# MSVC) against the SDK's headers in place of ours, with its platform macros and the targets' own
# include folders, definitions and warnings. One command per source, so the files are checked in
# parallel and only the changed ones again.
function(lumo_add_sdk_syntax_check)
  _lumo_our_host_includes(ours)
  set(ours_regex "")
  foreach(dir ${ours})
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" escaped "${dir}")
    list(APPEND ours_regex "^${escaped}$")
  endforeach()
  list(JOIN ours_regex "|" ours_regex)

  if(CMAKE_CXX_COMPILER_FRONTEND_VARIANT STREQUAL "MSVC")
    set(syntax_only /Zs)
    set(cxx_standard /std:c++17)
  else()
    set(syntax_only -fsyntax-only)
    set(cxx_standard -std=c++17)
  endif()
  set(sysroot "")
  if(APPLE AND CMAKE_OSX_SYSROOT)
    set(sysroot -isysroot "${CMAKE_OSX_SYSROOT}")
  endif()
  # What max_sdk_api gives the SDK's externals: the platform macros.
  set(sdk_defs "")
  foreach(d ${LUMO_MAX_SDK_DEFINITIONS})
    list(APPEND sdk_defs "-D${d}")
  endforeach()
  separate_arguments(user_cxx_flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS}")
  separate_arguments(user_c_flags NATIVE_COMMAND "${CMAKE_C_FLAGS}")

  set(stamps "")
  foreach(target ${ARGN})
    _lumo_target_sources(sources ${target})
    get_target_property(dir ${target} SOURCE_DIR)
    set(incs "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
    if(ours_regex)
      set(incs "$<FILTER:${incs},EXCLUDE,${ours_regex}>")
    endif()
    set(defs "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
    set(opts "$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>")
    foreach(src ${sources})
      if(src MATCHES "\\.(cpp|cc|cxx)$")
        set(compiler "${CMAKE_CXX_COMPILER}")
        set(flags ${user_cxx_flags} ${cxx_standard})
      elseif(src MATCHES "\\.c$")
        set(compiler "${CMAKE_C_COMPILER}")
        set(flags ${user_c_flags})
      else()
        continue()
      endif()
      set(src_defs "")
      get_source_file_property(value "${src}" DIRECTORY "${dir}" COMPILE_DEFINITIONS)
      if(value)
        foreach(d ${value})
          list(APPEND src_defs "-D${d}")
        endforeach()
      endif()
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${src}")
      set(stamp "${CMAKE_BINARY_DIR}/sdk-syntax-check/${rel}.checked")
      set(depfile_args "")
      set(dep_flags "")
      if(NOT syntax_only STREQUAL "/Zs")
        set(depfile_args DEPFILE "${stamp}.d")
        set(dep_flags -MD -MF "${stamp}.d" -MT "${stamp}")
      endif()
      get_filename_component(stamp_dir "${stamp}" DIRECTORY)
      file(MAKE_DIRECTORY "${stamp_dir}")
      add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${compiler}" ${flags} ${sysroot} ${syntax_only} ${dep_flags}
                "$<$<BOOL:${opts}>:${opts}>"
                "-I${MAX_SDK_INCLUDES}" "$<$<BOOL:${incs}>:-I$<JOIN:${incs},;-I>>"
                "$<$<BOOL:${defs}>:-D$<JOIN:${defs},;-D>>"
                ${sdk_defs} ${src_defs} "${src}"
        COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
        DEPENDS "${src}"
        ${depfile_args}
        COMMENT "Syntax check against the Max SDK: ${rel}"
        COMMAND_EXPAND_LISTS VERBATIM)
      list(APPEND stamps "${stamp}")
    endforeach()
  endforeach()
  add_custom_target(sdk-syntax-check DEPENDS ${stamps})
endfunction()
