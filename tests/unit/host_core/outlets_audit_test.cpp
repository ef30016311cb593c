// Outlets and dispatch given what a patch or a plug-in can get wrong: a cord loop that fans out,
// a message whose atoms are counted but missing, and values too long for one message.
#include "host_capture.h"

#include "ext_obex.h"
#include "vortamax/HostMethod.h"

#include <cstddef>
#include <string>

namespace {

// Sends every message it gets out of both outlets, right then left, until its fuse has burnt
// down: without a working stack-overflow stop a loop through it ends at the fuse, not sooner.
struct Fan {
    t_object ob;
    void *left;
    void *right;
    long received;
};

constexpr long kFuse = 100000;

t_class *fanClass() {
    static t_class *c = [] {
        t_class *k = class_new("audit.fan", nullptr, nullptr, sizeof(Fan), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(+[](Fan *x, t_symbol *s, long ac, t_atom *av) {
                            if (++x->received >= kFuse)
                                return;
                            outlet_anything(x->right, s, static_cast<short>(ac), av);
                            outlet_anything(x->left, s, static_cast<short>(ac), av);
                        }),
                        "anything", A_GIMME, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

Fan *makeFan() {
    auto *x = static_cast<Fan *>(object_alloc(fanClass()));
    x->right = outlet_new(x, nullptr);
    x->left = outlet_new(x, nullptr);
    return x;
}

long countContaining(const std::vector<std::string> &texts, const char *part) {
    long n = 0;
    for (const std::string &t : texts)
        n += t.find(part) != std::string::npos;
    return n;
}

using OutletsAudit = HostCapture;

TEST_F(OutletsAudit, AFanningLoopStopsAtTheFirstOverflowAndTheNextMessageGoesThrough) {
    Fan *x = makeFan();
    ASSERT_EQ(maxhost_connect(&x->ob, 0, &x->ob, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_connect(&x->ob, 1, &x->ob, 0), MAX_ERR_NONE);
    maxhost_send(&x->ob, 0, gensym("ping"), 0, nullptr);
    // One chain down to the depth limit; on the way back each level's second outlet is
    // reported and dropped. Nothing like the 2^depth messages of every branch.
    EXPECT_LT(x->received, 1000);
    EXPECT_LT(messages.size(), 2000u);
    EXPECT_EQ(countContaining(textsAt(MAXHOST_ERROR), "stack overflow"), 1);

    // Once the chain has returned, messages are delivered again.
    maxhost_disconnect(&x->ob, 0, &x->ob, 0);
    maxhost_disconnect(&x->ob, 1, &x->ob, 0);
    const long before = x->received;
    lines.clear();
    maxhost_send(&x->ob, 0, gensym("ping"), 0, nullptr);
    EXPECT_EQ(x->received, before + 1);
    EXPECT_TRUE(lines.empty());
    object_free(x);
}

TEST_F(OutletsAudit, AtomsCountedButNotGivenAreNeitherReportedNorDelivered) {
    Fan *a = makeFan();
    Fan *b = makeFan();
    maxhost_connect(&a->ob, 0, &b->ob, 0);
    outlet_anything(a->left, gensym("three"), 3, nullptr);
    outlet_list(a->left, nullptr, 2, nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(b->received, 0);
    EXPECT_EQ(countContaining(textsAt(MAXHOST_ERROR), "no atoms given"), 2);
    object_free(a);
    object_free(b);
}

// An object whose "values" attribute holds more atoms than one message can count.
constexpr long kMany = 40000;

struct Holder {
    t_object ob;
    long count;
    t_atom_long values[kMany];
};

t_class *holderClass() {
    static t_class *c = [] {
        t_class *k = class_new("audit.holder", nullptr, nullptr, sizeof(Holder), nullptr, 0);
        class_addattr(k, attr_offset_array_new("values", gensym("long"), kMany, 0, nullptr, nullptr,
                                               offsetof(Holder, count), offsetof(Holder, values)));
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

TEST_F(OutletsAudit, ValuesTooLongForOneMessageAreReportedNotCut) {
    auto *x = static_cast<Holder *>(object_alloc(holderClass()));
    object_obex_store(x, gensym("dumpout"), static_cast<t_object *>(outlet_new(x, nullptr)));
    x->count = kMany;
    t_atom name;
    atom_setsym(&name, gensym("values"));
    maxhost_send(&x->ob, 0, gensym("get"), 1, &name);

    std::vector<t_atom> many(static_cast<std::size_t>(kMany));
    for (t_atom &a : many)
        atom_setlong(&a, 1);
    object_obex_dumpout(x, gensym("values"), kMany, many.data());

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(countContaining(textsAt(MAXHOST_ERROR), "at most 32767"), 2);

    // A value that fits still goes out whole.
    x->count = 32767;
    maxhost_send(&x->ob, 0, gensym("get"), 1, &name);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].selector, "values");
    EXPECT_EQ(messages[0].atoms.size(), 32767u);
    object_free(x);
}

} // namespace
