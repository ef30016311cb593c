# What "cmake --install" lays out for developers of externals (the component maxhost), and the
# Debian package of it ("cpack -G DEB" in the build folder):
#   bin/maxhost                       the command
#   lib/libmaxhost                    the runtime, for programs that embed the host
#   include/maxhost/                  the platform's headers (ext.h, ...), and maxhost/host.h,
#                                     the embedding header
#   lib/cmake/maxhost/                the CMake package: find_package(maxhost) gives the targets
#                                     maxhost::api (build an external against the host's
#                                     headers), maxhost::embed (embed the host),
#                                     maxhost::maxhost (the command), and maxhost_add_tests(DIR)
# The Max package (cmake/LumoPackage.cmake) is another component of the same install.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(maxhost_component COMPONENT maxhost)
set(maxhost_cmake_dir "${CMAKE_INSTALL_LIBDIR}/cmake/maxhost")

set_target_properties(maxhost_api PROPERTIES EXPORT_NAME api)
set_target_properties(maxhost PROPERTIES EXPORT_NAME embed)
set_target_properties(maxhost-bin PROPERTIES EXPORT_NAME maxhost
  # The installed command finds the installed runtime beside it, wherever the prefix is.
  INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
add_library(maxhost::api ALIAS maxhost_api)
add_library(maxhost::embed ALIAS maxhost)

install(TARGETS maxhost_api maxhost maxhost-bin EXPORT maxhostTargets
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" ${maxhost_component}
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" ${maxhost_component}
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" ${maxhost_component})
install(DIRECTORY "${CMAKE_CURRENT_LIST_DIR}/../host/include/"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/maxhost" ${maxhost_component})
install(DIRECTORY "${CMAKE_CURRENT_LIST_DIR}/../host/embed/maxhost/"
        DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/maxhost/maxhost" ${maxhost_component})
install(EXPORT maxhostTargets NAMESPACE maxhost:: DESTINATION "${maxhost_cmake_dir}"
        ${maxhost_component})
configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/../cmake/maxhostConfig.cmake.in"
  "${CMAKE_BINARY_DIR}/maxhost-package/maxhostConfig.cmake"
  INSTALL_DESTINATION "${maxhost_cmake_dir}")
write_basic_package_version_file("${CMAKE_BINARY_DIR}/maxhost-package/maxhostConfigVersion.cmake"
  VERSION "${PROJECT_VERSION}" COMPATIBILITY SameMajorVersion)
install(FILES "${CMAKE_BINARY_DIR}/maxhost-package/maxhostConfig.cmake"
              "${CMAKE_BINARY_DIR}/maxhost-package/maxhostConfigVersion.cmake"
              "${CMAKE_CURRENT_LIST_DIR}/../cmake/MaxhostTests.cmake"
        DESTINATION "${maxhost_cmake_dir}" ${maxhost_component})

# The Debian package holds the component maxhost alone, under /usr.
set(CPACK_PACKAGE_NAME maxhost)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Lumo project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Headless host that loads and tests Max externals, with its headers and CMake package")
set(CPACK_PACKAGE_CONTACT "Lumo project <lumo@localhost>")
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};lumo;maxhost;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# The libraries it runs on (libsndfile, SQLite, libxml2, FFTW, ...) as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_BINARY_DIR}/deb")
include(CPack)
