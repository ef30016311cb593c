# The unit tests of the libraries that run without the host: vortadsp, registry, the rename
# table, the host's calls with run-time argument types, and the host-free pieces of maxhost test (LUMO_BUILD_LIBRARY_TESTS), for a build where the host is not built, as the Windows
# cross-build is. GoogleTest is the system's, or built here from its sources (Debian's
# googletest package puts them in /usr/src/googletest) when the system has none for the
# target, as a cross-compiler has not. With CMAKE_CROSSCOMPILING_EMULATOR (wine), the tests
# are listed and run through it.
enable_testing()
if(NOT CMAKE_CROSSCOMPILING) # a cross-build would find the build machine's
  find_package(GTest QUIET)
endif()
if(NOT TARGET GTest::gtest)
  set(LUMO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the target")
  if(NOT EXISTS "${LUMO_GOOGLETEST_SOURCE}/CMakeLists.txt")
    message(FATAL_ERROR "no GoogleTest for the target and no sources at ${LUMO_GOOGLETEST_SOURCE} (Debian: googletest)")
  endif()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory("${LUMO_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  if(NOT TARGET GTest::gtest) # GoogleTest's own files make these names in newer versions
    add_library(GTest::gtest ALIAS gtest)
    add_library(GTest::gtest_main ALIAS gtest_main)
  endif()
endif()
include(GoogleTest)
include("${PROJECT_SOURCE_DIR}/cmake/MaxhostTestRunner.cmake")
foreach(area vortadsp registry rename_table test_runner host_call)
  add_subdirectory("${PROJECT_SOURCE_DIR}/tests/unit/${area}" "${CMAKE_BINARY_DIR}/tests/unit/${area}")
endforeach()
# The test programs alone, as one target: the plug-in itself does not link where the
# platform's import library is missing (the Windows cross-build).
set(library_test_programs "")
foreach(area vortadsp registry rename_table test_runner host_call)
  get_property(programs DIRECTORY "${PROJECT_SOURCE_DIR}/tests/unit/${area}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(program ${programs})
    get_target_property(type ${program} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND library_test_programs ${program})
    endif()
  endforeach()
endforeach()
add_custom_target(library-tests DEPENDS ${library_test_programs})
