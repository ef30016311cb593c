# maxhost_test_runner: the pieces of "maxhost test" that need no host (expected files, diffs,
# child processes, JUnit reports), a library of their own so that the Windows build of the
# library tests (cmake/LibraryTests.cmake) builds and runs them under Wine too.
include_guard(GLOBAL)
file(GLOB MAXHOST_TEST_RUNNER_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/../host/tools/test/*.cpp")
add_library(maxhost_test_runner STATIC ${MAXHOST_TEST_RUNNER_SOURCES})
target_include_directories(maxhost_test_runner PUBLIC "${CMAKE_CURRENT_LIST_DIR}/../host/tools")
find_package(Threads REQUIRED)
target_link_libraries(maxhost_test_runner PUBLIC Threads::Threads)
# On POSIX its files go through the host's one reader and writer (regular files only, a
# temporary file renamed over the target, planted links refused), compiled in here.
if(NOT WIN32)
  target_sources(maxhost_test_runner PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../host/src/system/safe_files.cpp")
  target_include_directories(maxhost_test_runner PRIVATE "${CMAKE_CURRENT_LIST_DIR}/../host/embed")
endif()
