// Outlets added to and deleted from a live box (outlet_append, outlet_insert_after,
// outlet_delete): the outlets' order, the cords that follow them, the patcher's cords renumbered.
#include "host_capture.h"
#include "jpatcher_api.h"
#include "vortamax/HostMethod.h"

#include <tuple>
#include <vector>

namespace {

t_class *liveCellClass() {
    static t_class *c = [] {
        t_class *k = class_new("liveoutletcell", nullptr, nullptr, sizeof(t_object), nullptr, 0);
        class_register(CLASS_BOX, k);
        return k;
    }();
    return c;
}

// Receives through a cord and deletes the outlet the message is coming out of.
void *sendingOutlet = nullptr;
t_class *deleterClass() {
    static t_class *c = [] {
        t_class *k = class_new("liveoutletdeleter", nullptr, nullptr, sizeof(t_object), nullptr, 0);
        class_addmethod(
            k, vortamax::HostMethod(+[](t_object *, long) { outlet_delete(sendingOutlet); }), "int",
            A_LONG, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

class LiveOutlets : public HostCapture {
protected:
    t_object *patcher = nullptr;
    void SetUp() override {
        HostCapture::SetUp();
        maxhost_patching_init();
        patcher = maxhost_patcher_new(nullptr, "top", "/tmp/top.maxpat");
        ASSERT_NE(patcher, nullptr);
    }
    void TearDown() override {
        if (patcher)
            object_free(patcher);
        HostCapture::TearDown();
    }
    t_object *cell() {
        auto *x = static_cast<t_object *>(object_alloc(liveCellClass()));
        outlet_new(x, nullptr);
        maxhost_add_box_attributes(x);
        EXPECT_EQ(maxhost_patcher_add(patcher, x, nullptr, "liveoutletcell", nullptr),
                  MAX_ERR_NONE);
        return x;
    }
    // Each patcher cord as (source, outlet number, destination).
    std::vector<std::tuple<t_object *, long, t_object *>> lines() {
        std::vector<std::tuple<t_object *, long, t_object *>> out;
        for (t_object *l = jpatcher_get_firstline(patcher); l; l = jpatchline_get_nextline(l))
            out.emplace_back(jbox_get_object(jpatchline_get_box1(l)), jpatchline_get_outletnum(l),
                             jbox_get_object(jpatchline_get_box2(l)));
        return out;
    }
    t_object *targetOf(t_object *x, long outlet) {
        t_object *t[2] = {nullptr, nullptr};
        return maxhost_outlet_targets(x, outlet, t, 2) == 1 ? t[0] : nullptr;
    }
};

TEST_F(LiveOutlets, InsertedAndDeletedOutletsTakeTheirCordsAndRenumberTheRest) {
    t_object *a = cell(), *b = cell(), *c = cell(), *d = cell();
    void *o0 = outlet_nth(a, 0);
    void *o1 = outlet_append(a, nullptr, nullptr);
    void *o2 = outlet_append(a, gensym("int"), nullptr);
    ASSERT_EQ(outlet_count(a), 3);
    ASSERT_EQ(maxhost_patcher_connect(a, 0, b, 0, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_patcher_connect(a, 1, c, 0, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_patcher_connect(a, 2, d, 0, 0), MAX_ERR_NONE);

    // Inserted after the left outlet: the ones to its right move up, their cords with them.
    void *mid = outlet_insert_after(a, nullptr, nullptr, o0);
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(outlet_count(a), 4);
    EXPECT_EQ(outlet_nth(a, 1), mid);
    EXPECT_EQ(outlet_nth(a, 2), o1);
    EXPECT_EQ(targetOf(a, 1), nullptr);
    EXPECT_EQ(targetOf(a, 2), c);
    using L = std::tuple<t_object *, long, t_object *>;
    EXPECT_EQ(lines(), (std::vector<L>{{a, 0, b}, {a, 2, c}, {a, 3, d}}));

    // Deleted: its cord goes, the outlets to its right close up with theirs.
    outlet_delete(o1);
    EXPECT_EQ(outlet_count(a), 3);
    EXPECT_EQ(outlet_nth(a, 2), o2);
    EXPECT_EQ(targetOf(a, 2), d);
    EXPECT_EQ(lines(), (std::vector<L>{{a, 0, b}, {a, 2, d}}));
    messages.clear();
    outlet_int(o2, 5);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].outlet, 2);

    // NULL as the previous one: the new outlet is the leftmost.
    void *left = outlet_insert_after(a, nullptr, nullptr, nullptr);
    EXPECT_EQ(outlet_nth(a, 0), left);
    EXPECT_EQ(lines(), (std::vector<L>{{a, 1, b}, {a, 3, d}}));
    // The cords go through the patcher's calls by their new numbers.
    EXPECT_EQ(maxhost_patcher_disconnect(a, 3, d, 0), MAX_ERR_NONE);
    EXPECT_EQ(targetOf(a, 3), nullptr);
}

TEST_F(LiveOutlets, WhatIsNotTheirsIsRefusedAndNothingChanges) {
    t_object *a = cell(), *b = cell();
    EXPECT_EQ(outlet_insert_after(a, nullptr, nullptr, outlet_nth(b, 0)), nullptr);
    outlet_delete(a); // not an outlet
    outlet_delete(nullptr);
    EXPECT_EQ(outlet_count(a), 1);
    EXPECT_EQ(outlet_count(b), 1);
    EXPECT_EQ(outlet_append(nullptr, nullptr, nullptr), nullptr);
    // The last outlet deleted: none left, the object's first outlet field cleared.
    outlet_delete(outlet_nth(a, 0));
    EXPECT_EQ(outlet_count(a), 0);
    EXPECT_EQ(a->o_outlet, nullptr);
}

// The outlet's cords are being walked: deleting it then would free them under the walk.
TEST_F(LiveOutlets, AnOutletIsNotDeletedWhileItSends) {
    t_object *a = cell();
    auto *d = static_cast<t_object *>(object_alloc(deleterClass()));
    sendingOutlet = outlet_nth(a, 0);
    ASSERT_EQ(maxhost_connect(a, 0, d, 0), MAX_ERR_NONE);
    outlet_int(sendingOutlet, 1);
    EXPECT_EQ(outlet_count(a), 1);
    object_free(d);
    outlet_delete(sendingOutlet); // not sending now
    EXPECT_EQ(outlet_count(a), 0);
}

} // namespace
