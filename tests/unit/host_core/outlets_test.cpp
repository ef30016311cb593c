/*
 * Exercises outlets and cords: how outlets are numbered, the order in which connected objects get
 * a message, and what the host does with loops and unreadable atoms. A Node relays whatever it
 * receives out of its left outlet, so chains and loops are built just by connecting nodes. A
 * Watcher records the inlet it is told for each message, which shows whether that answer survives
 * a nested delivery. Results are read from the fixture's records: messages for what left the
 * outlets, lines for what the host reported.
 */
#include "host_capture.h"
#include "vortamax/HostMethod.h"

#include <string>
#include <vector>

namespace {

struct Node {
    // The t_object must come first, because the pointer from object_alloc is cast to Node and
    // &x->ob is handed back to the host.
    t_object ob;
    void *right;
    void *left;
};

t_class *nodeClass() {
    static t_class *c = [] {
        t_class *k = class_new("node", nullptr, nullptr, sizeof(Node), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(+[](Node *x, t_symbol *s, long ac, t_atom *av) {
                            // A node counts nothing and has no stop of its own, so in a loop only
                            // the host can end the chain.
                            outlet_anything(x->left, s, static_cast<short>(ac), av);
                        }),
                        "anything", A_GIMME, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

Node *makeNode() {
    auto *x = static_cast<Node *>(object_alloc(nodeClass()));
    x->right = outlet_new(x, nullptr); // made first, ends up rightmost
    // Made second, so it takes index 0 and right moves to index 1; the cords from outlet 0 in
    // these tests start here.
    x->left = outlet_new(x, nullptr);
    return x;
}

using Outlets = HostCapture;

TEST_F(Outlets, NewOutletsGoToTheLeft) {
    Node *a = makeNode();
    EXPECT_EQ(maxhost_outlet_count(&a->ob), 2);
    outlet_bang(a->right);
    outlet_bang(a->left);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].outlet, 1);
    EXPECT_EQ(messages[1].outlet, 0);
    object_free(a);
}

TEST_F(Outlets, ReportedBeforeDeliveryAndDeliveredInCordOrder) {
    Node *a = makeNode(), *b = makeNode(), *c = makeNode();
    ASSERT_EQ(maxhost_connect(&a->ob, 0, &c->ob, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_connect(&a->ob, 0, &b->ob, 0), MAX_ERR_NONE);
    // A repeated cord is refused and not stored: otherwise b would relay the 4 twice and there
    // would be four messages below, not three.
    EXPECT_EQ(maxhost_connect(&a->ob, 0, &b->ob, 0), MAX_ERR_DUPLICATE);
    EXPECT_NE(maxhost_connect(&a->ob, 5, &b->ob, 0), MAX_ERR_NONE);
    outlet_int(a->left, 4);
    ASSERT_EQ(messages.size(), 3u);
    // The first record is a's own send; the next two are what c and b relay, c first because its
    // cord was made first.
    EXPECT_EQ(messages[0].owner, &a->ob);
    EXPECT_EQ(messages[1].owner, &c->ob);
    EXPECT_EQ(messages[2].owner, &b->ob);
    EXPECT_EQ(messages[2].selector, "int");
    messages.clear();
    EXPECT_EQ(maxhost_disconnect(&a->ob, 0, &c->ob, 0), MAX_ERR_NONE);
    object_free(b); // its cords go with it
    outlet_int(a->left, 4);
    // Just a's own send is left: c was disconnected, and freeing b removed the cord that led to
    // it.
    EXPECT_EQ(messages.size(), 1u);
    object_free(a);
    object_free(c);
}

TEST_F(Outlets, ACordLoopStopsInsteadOfOverflowingTheStack) {
    Node *a = makeNode();
    maxhost_connect(&a->ob, 0, &a->ob, 0);
    maxhost_send(&a->ob, 0, gensym("ping"), 0, nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].text.find("stack overflow"), std::string::npos);
    object_free(a);
}

TEST_F(Outlets, FreeingReleasesEverything) {
    long before = maxhost_live_object_count();
    Node *a = makeNode(), *b = makeNode();
    maxhost_connect(&a->ob, 0, &b->ob, 0);
    // The right outlet can now be reached both as an outlet of a and as its stored dumpout, yet
    // the live count must still come back to where it began.
    object_obex_store(a, gensym("dumpout"), static_cast<t_object *>(a->right));
    object_free(a);
    object_free(b);
    EXPECT_EQ(maxhost_live_object_count(), before);
}

// A box with a proxy on inlet 1 whose method notes the inlet it was told, and which, for a
// message on inlet 1, first sends "again" out of its outlet (corded back into its own inlet 0).
struct Watcher {
    t_object ob;
    void *proxy;
    long stuff;
    void *out;
    // Belongs to the test and must be set before the first message, since the method pushes
    // through it unchecked.
    std::vector<long> *seen;
};

t_class *watcherClass() {
    static t_class *c = [] {
        t_class *k = class_new("inlet.watcher", nullptr, nullptr, sizeof(Watcher), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(+[](Watcher *x, t_symbol *, long, t_atom *) {
                            const long inlet = proxy_getinlet(&x->ob);
                            x->seen->push_back(inlet);
                            if (inlet == 1) {
                                outlet_anything(x->out, gensym("again"), 0, nullptr);
                                // Asked again after the nested "again" has run this same method
                                // for inlet 0; a host that did not restore the inlet would answer
                                // 0 here.
                                x->seen->push_back(proxy_getinlet(&x->ob));
                            }
                        }),
                        "anything", A_GIMME, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

TEST_F(Outlets, TheInletAReceiverIsToldIsItsOwnAgainAfterACordIntoItsFirstInlet) {
    std::vector<long> seen;
    auto *x = static_cast<Watcher *>(object_alloc(watcherClass()));
    x->seen = &seen;
    x->proxy = proxy_new(x, 1, &x->stuff);
    x->out = outlet_new(x, nullptr);
    ASSERT_EQ(maxhost_connect(&x->ob, 0, &x->ob, 0), MAX_ERR_NONE);
    maxhost_send(&x->ob, 1, gensym("go"), 0, nullptr);
    // The 1 is "go" arriving, the 0 is "again" coming in over the cord, and the last 1 is the
    // second question once that delivery has returned.
    EXPECT_EQ(seen, (std::vector<long>{1, 0, 1}));
    object_free(x->proxy);
    object_free(x);
}

// Atoms that cannot be read are refused on the first inlet as on any other, and reach nobody.
TEST_F(Outlets, UnreadableAtomsAreRefusedOnEveryInlet) {
    struct Case {
        const char *name;
        long inlet, ac;
    };
    const Case cases[] = {{"negative count, inlet 0", 0, -1},
                          {"atoms counted, none given, inlet 0", 0, 2},
                          {"negative count, inlet 1", 1, -1},
                          {"atoms counted, none given, inlet 1", 1, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<long> seen;
        auto *x = static_cast<Watcher *>(object_alloc(watcherClass()));
        x->seen = &seen;
        x->proxy = proxy_new(x, 1, &x->stuff);
        x->out = outlet_new(x, nullptr);
        EXPECT_EQ(maxhost_send(&x->ob, c.inlet, gensym("go"), c.ac, nullptr), MAX_ERR_INVALID_PTR);
        EXPECT_TRUE(seen.empty());
        // Outside a delivery the answer is 0, so a message refused on inlet 1 must leave no trace
        // of that inlet.
        EXPECT_EQ(proxy_getinlet(&x->ob), 0);
        object_free(x->proxy);
        object_free(x);
    }
}

} // namespace
