# The JavaScript engine of the js and jsui objects (host/tools/js): Duktape, built here from the
# source that Debian's duktape-dev ships in /usr/share/duktape. The prebuilt libduktape of that
# package is configured without the interrupt counter, so a script that loops for ever could
# not be stopped; the same source with its execution-timeout hook switched on
# (host/tools/js/duk_config.h.in) can.
find_path(DUKTAPE_SOURCE_DIR duktape.c PATHS /usr/share/duktape NO_DEFAULT_PATH REQUIRED)
set(duktape_dir "${CMAKE_BINARY_DIR}/duktape")
configure_file("${DUKTAPE_SOURCE_DIR}/duk_config.h" "${duktape_dir}/duk_config_packaged.h" COPYONLY)
configure_file("${DUKTAPE_SOURCE_DIR}/duktape.h" "${duktape_dir}/duktape.h" COPYONLY)
configure_file("${DUKTAPE_SOURCE_DIR}/duktape.c" "${duktape_dir}/duktape.c" COPYONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/../host/tools/js/duk_config.h.in" "${duktape_dir}/duk_config.h"
               COPYONLY)
add_library(maxhost_duktape STATIC "${duktape_dir}/duktape.c")
# Compiled as C++, with the engine's errors thrown as C++ exceptions (duk_config.h.in): an
# error raised through the host's native functions then runs their destructors, where a
# longjmp would skip them and leak what they hold.
set_source_files_properties("${duktape_dir}/duktape.c" PROPERTIES LANGUAGE CXX)
target_include_directories(maxhost_duktape SYSTEM PUBLIC "${duktape_dir}")
# The engine's own source is not ours to keep warning-free.
target_compile_options(maxhost_duktape PRIVATE -w)
target_link_libraries(maxhost_duktape PRIVATE m)
