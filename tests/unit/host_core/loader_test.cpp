// Loading an external from the search path, and unloading it for real.
#include "ext.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace {

const std::string kModule = std::string(LUMO_EXTERNALS_DIR) + "/lumo.rename.so";

bool moduleIsLoaded() {
    void *h = dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h)
        return false;
    dlclose(h);
    return true;
}

TEST(Loader, UnloadTakesTheClassesAwayAndTheModuleReloadsFresh) {
    t_symbol *name = gensym("lumo.rename");
    const char *reason = nullptr;
    ASSERT_NE(maxhost_class_load(name, &reason), nullptr) << (reason ? reason : "");
    EXPECT_TRUE(moduleIsLoaded());

    maxhost_unload_externals();
    EXPECT_EQ(class_findbyname(gensym("box"), name), nullptr);
    EXPECT_FALSE(moduleIsLoaded())
        << "the module stayed in memory, so its static destructors never ran";

    // Loaded again, its entry function runs again and registers the class anew.
    t_class *again = maxhost_class_load(name, &reason);
    ASSERT_NE(again, nullptr) << (reason ? reason : "");
    EXPECT_EQ(class_findbyname(gensym("box"), name), again);
    maxhost_unload_externals();
}

// class_setname files a class under another external's file: a box of that name looks in it.
TEST(Loader, AClassFiledUnderAnotherFileIsLookedForThere) {
    const char *reason = nullptr;
    EXPECT_EQ(maxhost_class_load(gensym("lumo.elsewhere"), &reason), nullptr);
    EXPECT_NE(std::string(reason).find("no external for class lumo.elsewhere"), std::string::npos);
    class_setname(const_cast<char *>("lumo.elsewhere"), const_cast<char *>("lumo.rename"));
    EXPECT_EQ(maxhost_class_load(gensym("lumo.elsewhere"), &reason), nullptr);
    EXPECT_NE(std::string(reason).find("lumo.rename.so did not register class lumo.elsewhere"),
              std::string::npos)
        << reason;
    EXPECT_TRUE(moduleIsLoaded());
    maxhost_unload_externals();
}

} // namespace
