// lumo.rename's entry points: Max since 6.1.9 calls ext_main, older hosts call main. Both are
// exported by the module itself and register the class once, whichever comes first.
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <stdlib.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using ExtMain = void (*)(void *);
using Main = int (*)(void);

struct Module {
    void *handle = nullptr;
    ExtMain ext_main = nullptr;
    Main main = nullptr;
};

// Loads the module the way maxhost does, with the host's calls taken from libmaxhost.
Module load_module() {
    Module m;
    m.handle = dlopen(LUMO_RENAME_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (!m.handle)
        return m;
    m.ext_main = reinterpret_cast<ExtMain>(dlsym(m.handle, "ext_main"));
    m.main = reinterpret_cast<Main>(dlsym(m.handle, "main"));
    return m;
}

std::string real_path(const char *path) {
    char buffer[PATH_MAX];
    return realpath(path, buffer) ? buffer : path;
}

// The file a loaded symbol's code lives in.
std::string file_of(const void *symbol) {
    Dl_info info;
    if (!dladdr(symbol, &info) || !info.dli_fname)
        return "";
    return real_path(info.dli_fname);
}

t_class *rename_class() {
    return class_findbyname(gensym("box"), gensym("lumo.rename"));
}

int console_lines = 0;

// Runs both entry points in the order given and exits 0 when the class was registered by the
// first and left alone by the second; any other exit says what went wrong.
[[noreturn]] void register_in_order(bool ext_main_first) {
    maxhost_set_console_sink([](void *, int, t_object *, const char *) { ++console_lines; },
                             nullptr);
    Module m = load_module();
    if (!m.ext_main || !m.main) {
        std::fprintf(stderr, "entry points missing\n");
        std::exit(2);
    }
    if (rename_class()) {
        std::fprintf(stderr, "class registered before any entry point ran\n");
        std::exit(3);
    }
    auto run = [&](bool ext_main) {
        if (ext_main)
            m.ext_main(nullptr);
        else if (m.main() != 0) {
            std::fprintf(stderr, "main answered non-zero\n");
            std::exit(4);
        }
    };
    run(ext_main_first);
    t_class *registered = rename_class();
    // A second registration would make the class's attribute objects again.
    long objects = maxhost_live_object_count();
    if (!registered) {
        std::fprintf(stderr, "the first entry point registered no class\n");
        std::exit(5);
    }
    run(!ext_main_first);
    run(ext_main_first);
    if (rename_class() != registered || maxhost_live_object_count() != objects) {
        std::fprintf(stderr, "a later entry point registered the class again\n");
        std::exit(6);
    }
    if (console_lines != 0) {
        std::fprintf(stderr, "the entry points posted %d console lines\n", console_lines);
        std::exit(7);
    }
    std::fprintf(stderr, "registered once\n");
    std::exit(0);
}

TEST(EntryPoints, BothAreExportedByTheModuleItself) {
    Module m = load_module();
    ASSERT_NE(m.handle, nullptr) << dlerror();
    ASSERT_NE(m.ext_main, nullptr);
    ASSERT_NE(m.main, nullptr);
    // dlsym on the module's handle could also answer from what it links; the symbols must be
    // the module's own, not the test program's main.
    const std::string module = real_path(LUMO_RENAME_MODULE);
    EXPECT_EQ(file_of(reinterpret_cast<void *>(m.ext_main)), module);
    EXPECT_EQ(file_of(reinterpret_cast<void *>(m.main)), module);
}

// Each order runs in a process of its own, so the class is not registered yet when it starts.
TEST(EntryPointsDeathTest, RegisterTheClassOnceInEitherOrder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(register_in_order(true), testing::ExitedWithCode(0), "registered once")
        << "ext_main, then main";
    EXPECT_EXIT(register_in_order(false), testing::ExitedWithCode(0), "registered once")
        << "main, then ext_main";
}

} // namespace
