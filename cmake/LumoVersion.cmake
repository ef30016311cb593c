# lumo_version: the release's version as the header lumo_version.h, written from the version
# that project() was given (the top CMakeLists.txt sets it; the fuzz build reads it from there).
configure_file("${CMAKE_CURRENT_LIST_DIR}/lumo_version.h.in"
               "${CMAKE_BINARY_DIR}/generated/lumo_version.h" @ONLY)
add_library(lumo_version INTERFACE)
target_include_directories(lumo_version INTERFACE "${CMAKE_BINARY_DIR}/generated")
