# Cross-compiling for 64-bit Windows with the mingw-w64 tools of Debian and its kin:
#   cmake -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LUMO_MINGW_PREFIX x86_64-w64-mingw32 CACHE STRING "Prefix of the mingw-w64 tools")
# "-posix" picks the compilers with POSIX threads, whose standard library has std::thread and
# std::mutex (GoogleTest needs them); the plain names are Debian's default, win32 threads.
set(LUMO_MINGW_THREADS "" CACHE STRING "Suffix of the mingw-w64 compilers: empty or -posix")
set(CMAKE_C_COMPILER ${LUMO_MINGW_PREFIX}-gcc${LUMO_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${LUMO_MINGW_PREFIX}-g++${LUMO_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${LUMO_MINGW_PREFIX}-windres)
# Libraries and headers for Windows come from the cross tools; programs and the header-only
# packages' CMake files may come from the machine that builds.
set(CMAKE_FIND_ROOT_PATH /usr/${LUMO_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
