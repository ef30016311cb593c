# The Max package: one folder, lumo/, that a Max user copies into Max's Packages folder.
#   cmake --install <build> --prefix <folder>      lays it out as <folder>/lumo/
#   cmake --build <build> --target package-folder  lays it out afresh as <build>/package/lumo/
#
#   lumo/package-info.json   what Max's package list shows
#   lumo/README.md           for the user who opens the folder
#   lumo/externals/          the externals (lumo.rename.so here; .mxo / .mxe64 with the SDK)
#   lumo/help/               help patches
#   lumo/docs/refpages/      reference pages
#   lumo/examples/           example patches and maxhost scripts

set(LUMO_PACKAGE_NAME "lumo" CACHE STRING "Name of the Max package folder")
# 8.0 is the oldest Max this package is meant for; the interface the externals call is older,
# but a universal external needs Max 8 to run natively on Apple silicon, and older versions
# were never tried.
set(LUMO_MAX_VERSION_MIN "8.0" CACHE STRING "Oldest Max version the package runs in")
set(LUMO_PACKAGE_AUTHOR "Lumo project" CACHE STRING "Author named in package-info.json")
set(LUMO_PACKAGE_DESCRIPTION
    "Renames and routes the source and speaker control messages of spatial-audio patches."
    CACHE STRING "Description in package-info.json")
set(LUMO_PACKAGE_COMPONENT max_package)
set(LUMO_BUNDLE_ID_PREFIX "org.lumo" CACHE STRING
    "Reverse-domain prefix of the package and of its externals' bundle identifiers")

# Without a prefix from the user, the package lands in the build folder: a Max package has no
# place in /usr/local, and installing must never need an administrator.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "${CMAKE_BINARY_DIR}/package" CACHE PATH
      "Folder that receives the Max package folder" FORCE)
endif()

# The external Max loads: the SDK build where there is one, else ours for maxhost.
if(TARGET lumo_rename_sdk)
  set(LUMO_PACKAGE_EXTERNALS lumo_rename_sdk)
else()
  set(LUMO_PACKAGE_EXTERNALS lumo_rename)
endif()

# package-info.json names the systems and processors the externals inside were built for:
# Max's names where Max runs, the build system's own otherwise (a package for maxhost).
function(_lumo_max_processor out processor)
  if(processor MATCHES "^(x86_64|AMD64|amd64|x64)$")
    set(${out} x64 PARENT_SCOPE)
  elseif(processor MATCHES "^(arm64|aarch64|ARM64)$")
    set(${out} aarch64 PARENT_SCOPE)
  else()
    set(${out} "${processor}" PARENT_SCOPE)
  endif()
endfunction()

if(APPLE AND TARGET lumo_rename_sdk)
  set(package_os macintosh)
  get_target_property(archs lumo_rename_sdk OSX_ARCHITECTURES)
  if(NOT archs)
    set(archs ${CMAKE_OSX_ARCHITECTURES})
  endif()
  if(NOT archs)
    set(archs ${CMAKE_SYSTEM_PROCESSOR})
  endif()
elseif(WIN32)
  set(package_os windows)
  set(archs ${CMAKE_SYSTEM_PROCESSOR})
else()
  string(TOLOWER "${CMAKE_SYSTEM_NAME}" package_os)
  set(archs ${CMAKE_SYSTEM_PROCESSOR})
endif()
set(platforms "")
foreach(arch ${archs})
  _lumo_max_processor(name "${arch}")
  list(APPEND platforms "\"${name}\"")
endforeach()
list(REMOVE_DUPLICATES platforms)
list(JOIN platforms ", " LUMO_PACKAGE_PLATFORMS)
set(LUMO_PACKAGE_OS "${package_os}")
if(DEFINED LUMO_UPDATE_SITE_URL)
  set(LUMO_PACKAGE_WEBSITE "${LUMO_UPDATE_SITE_URL}")
else()
  set(LUMO_PACKAGE_WEBSITE "")
endif()
if(DEFINED LUMO_DOC_COPYRIGHT)
  set(LUMO_PACKAGE_COPYRIGHT "${LUMO_DOC_COPYRIGHT}")
else()
  set(LUMO_PACKAGE_COPYRIGHT "")
endif()

# The texts go into JSON strings: backslashes and quotes are escaped there.
function(_lumo_json_escape var)
  string(REPLACE "\\" "\\\\" text "${${var}}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
foreach(var LUMO_PACKAGE_AUTHOR LUMO_PACKAGE_DESCRIPTION LUMO_PACKAGE_WEBSITE LUMO_PACKAGE_COPYRIGHT)
  set(json_${var} "${${var}}")
  _lumo_json_escape(json_${var})
endforeach()

set(package_staging "${CMAKE_BINARY_DIR}/package-files")
configure_file("${PROJECT_SOURCE_DIR}/package/package-info.json.in"
               "${package_staging}/package-info.json" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/package/README.md.in"
               "${package_staging}/README.md" @ONLY)

set(pkg "${LUMO_PACKAGE_NAME}")
set(component COMPONENT ${LUMO_PACKAGE_COMPONENT})
install(FILES "${package_staging}/package-info.json" "${package_staging}/README.md"
        DESTINATION "${pkg}" ${component})
install(TARGETS ${LUMO_PACKAGE_EXTERNALS}
        LIBRARY DESTINATION "${pkg}/externals" ${component})
# The help patches and reference pages are kept in the source tree; a folder not written yet
# is left out rather than failing the install (the package test checks what is there).
install(DIRECTORY "${PROJECT_SOURCE_DIR}/help/" DESTINATION "${pkg}/help" ${component} OPTIONAL
        FILES_MATCHING PATTERN "*.maxhelp" PATTERN "*.maxpat")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/docs/refpages/" DESTINATION "${pkg}/docs/refpages"
        ${component} OPTIONAL FILES_MATCHING PATTERN "*.maxref.xml")
install(DIRECTORY "${PROJECT_SOURCE_DIR}/examples/" DESTINATION "${pkg}/examples" ${component}
        FILES_MATCHING PATTERN "*.maxpat" PATTERN "*.maxhost"
        PATTERN "external" EXCLUDE) # a maxhost user's own external (examples/external), not Max's

# One target for the whole package, rebuilt from scratch so that nothing stale stays in it.
set(package_folder "${CMAKE_BINARY_DIR}/package")
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
set(config_args "")
if(multi_config)
  set(config_args --config "$<CONFIG>")
endif()
add_custom_target(package-folder
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${package_folder}/${pkg}"
  COMMAND "${CMAKE_COMMAND}" --install "${CMAKE_BINARY_DIR}" --prefix "${package_folder}"
          --component ${LUMO_PACKAGE_COMPONENT} ${config_args}
  COMMENT "Max package in ${package_folder}/${pkg}"
  VERBATIM)
add_dependencies(package-folder ${LUMO_PACKAGE_EXTERNALS})

if(LUMO_BUILD_TESTS)
  add_subdirectory("${PROJECT_SOURCE_DIR}/tests/package" "${CMAKE_BINARY_DIR}/tests/package")
endif()
