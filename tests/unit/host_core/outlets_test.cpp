#include "host_capture.h"
#include "vortamax/HostMethod.h"

#include <string>

namespace {

struct Node {
    t_object ob;
    void *right;
    void *left;
};

t_class *nodeClass() {
    static t_class *c = [] {
        t_class *k = class_new("node", nullptr, nullptr, sizeof(Node), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(+[](Node *x, t_symbol *s, long ac, t_atom *av) {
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
    EXPECT_EQ(maxhost_connect(&a->ob, 0, &b->ob, 0), MAX_ERR_DUPLICATE);
    EXPECT_NE(maxhost_connect(&a->ob, 5, &b->ob, 0), MAX_ERR_NONE);
    outlet_int(a->left, 4);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].owner, &a->ob);
    EXPECT_EQ(messages[1].owner, &c->ob);
    EXPECT_EQ(messages[2].owner, &b->ob);
    EXPECT_EQ(messages[2].selector, "int");
    messages.clear();
    EXPECT_EQ(maxhost_disconnect(&a->ob, 0, &c->ob, 0), MAX_ERR_NONE);
    object_free(b); // its cords go with it
    outlet_int(a->left, 4);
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
    object_obex_store(a, gensym("dumpout"), static_cast<t_object *>(a->right));
    object_free(a);
    object_free(b);
    EXPECT_EQ(maxhost_live_object_count(), before);
}

} // namespace
