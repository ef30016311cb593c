// The old-style interface where a patch cannot reach it: calls out of order, typedmess with
// its result and its refusals, the method finders.
#include "host_capture.h"
#include "test_atoms.h"

#include "ext_obex.h"
#include "vortamax/HostMethod.h"

namespace {

using OldStyle = HostCapture;

void *twice(t_object *, t_atom_long n) {
    return reinterpret_cast<void *>(static_cast<intptr_t>(2 * n));
}
void *hidden(t_object *) {
    return nullptr;
}
void *makeNothing() {
    return nullptr;
}

// Outside an external's loading there is no file name for setup to give the class: refused
// with a message, and the add* calls after it have no class either.
TEST_F(OldStyle, SetupOutsideALoadingIsRefusedAndSaid) {
    t_messlist *ident = reinterpret_cast<t_messlist *>(&ident);
    setup(&ident, vortamax::HostMethod(makeNothing), nullptr, sizeof(t_object), nullptr, 0);
    EXPECT_EQ(ident, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("setup: called outside"), std::string::npos);
}

TEST_F(OldStyle, TypedmessAnswersTheMethodsResultAndRefusesCant) {
    t_class *c = class_new("oldstyle.probe", vortamax::HostMethod(makeNothing), nullptr,
                           sizeof(t_object), nullptr, 0);
    class_addmethod(c, vortamax::HostMethod(twice), "twice", A_LONG, 0);
    class_addmethod(c, vortamax::HostMethod(hidden), "hidden", A_CANT, 0);
    class_register(CLASS_NOBOX, c);
    auto *x = static_cast<t_object *>(object_alloc(c));
    t_atom a = floatAtom(21.7);
    EXPECT_EQ(reinterpret_cast<intptr_t>(typedmess(x, gensym("twice"), 1, &a)), 42);
    EXPECT_EQ(typedmess(x, gensym("twice"), 0, nullptr), nullptr); // its long is missing
    EXPECT_EQ(typedmess(x, gensym("hidden"), 0, nullptr), nullptr);
    EXPECT_EQ(typedmess(x, gensym("absent"), 0, nullptr), nullptr);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "twice: bad arguments");
    EXPECT_NE(lines[1].text.find("A_CANT"), std::string::npos);
    EXPECT_EQ(lines[2].text, "doesn't understand \"absent\"");

    lines.clear();
    EXPECT_EQ(zgetfn(x, gensym("hidden")), vortamax::HostMethod(hidden)); // A_CANT included
    EXPECT_EQ(zgetfn(x, gensym("absent")), nullptr);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(getfn(x, gensym("absent")), nullptr);
    EXPECT_EQ(lines.size(), 1u);
    method nothing = egetfn(x, gensym("absent"));
    ASSERT_NE(nothing, nullptr);
    nothing(x);
    object_free(x);
}

} // namespace
