// Names follow frees: an object that frees itself from one of its own methods (as some
// externals do) leaves its box name as "no box NAME" for every
// command that names it, never a read of freed memory (AddressSanitizer would see one).
#include "script/script_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtins/builtin_classes.h"
#include "maxhost/host.h"
#include "vortamax/HostMethod.h"

using namespace maxhost_tool;

namespace {

struct t_doomed {
    t_object ob;
    void *outlet;
};

t_class *doomed_class = nullptr;

void *doomed_new(t_symbol *, long, t_atom *) {
    auto *x = static_cast<t_doomed *>(object_alloc(doomed_class));
    x->outlet = outlet_new(x, nullptr);
    return x;
}

void doomed_die(t_doomed *x) {
    object_free(x);
}

void register_doomed() {
    if (doomed_class)
        return;
    t_class *c = class_new("tool.doomed", vortamax::HostMethod(doomed_new), nullptr,
                           sizeof(t_doomed), nullptr, A_GIMME, 0);
    class_addmethod(c, vortamax::HostMethod(doomed_die), "die", 0);
    class_register(CLASS_BOX, c);
    doomed_class = c;
}

class FreedNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        register_doomed();
        registerBuiltinClasses();
        live_ = maxhost_live_object_count();
        session_ = std::make_unique<ScriptSession>();
    }
    void TearDown() override {
        session_.reset();
        EXPECT_EQ(maxhost_live_object_count(), live_) << "a freed box left objects behind";
    }
    // Runs the lines; answers standard error.
    std::string run(const std::vector<std::string> &lines) {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        long number = 0;
        for (const std::string &line : lines)
            session_->runLine("t", ++number, line);
        std::fflush(stdout);
        ::testing::internal::GetCapturedStdout();
        return ::testing::internal::GetCapturedStderr();
    }

    std::unique_ptr<ScriptSession> session_;
    long live_ = 0;
};

// Every command that names a box, after the box's object went by itself.
const std::vector<std::string> kNamingCommands = {
    "send d bang",        "attr d patching_rect",   "getvalueof d",
    "setvalueof d 1",     "connect d 0 m 0",        "connect m 0 d 0",
    "outlets d",          "assist d inlet 0",       "free d",
    "disconnect d 0 m 0", "attrattr d hidden label"};

TEST_F(FreedNamesTest, AnObjectThatFreesItselfLeavesNoBoxOfItsName) {
    run({"new m message hello", "new d tool.doomed", "preset store 1", "send d die"});
    const std::string err = run(kNamingCommands);
    std::size_t noBox = 0;
    for (std::size_t at = err.find("no box named d"); at != std::string::npos;
         at = err.find("no box named d", at + 1))
        ++noBox;
    EXPECT_EQ(noBox, kNamingCommands.size()) << err;
    // A new box may take the name again.
    EXPECT_EQ(run({"new d tool.doomed", "send d bang", "outlets d"}), "");
}

} // namespace
