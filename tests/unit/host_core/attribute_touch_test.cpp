// Attributes touched without their setter (object_attr_touch, object_attr_touch_parse): the
// clients hear attr_modified for each, a box attribute not made yet included; and atoms read as
// byte values (atom_getcharfix).
#include "host_capture.h"
#include "test_atoms.h"
#include "vortamax/HostMethod.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace {

// The one attribute the class declares itself; the others used here come from
// maxhost_add_box_attributes.
struct Touched {
    t_object ob;
    t_atom_long level;
};

// (message, attribute) as the client heard them; kept outside the object, which the host
// frees without destructors.
std::vector<std::pair<t_symbol *, t_object *>> heard;

// Records the message and its data, which for attr_modified is the attribute object itself. The
// tests can therefore tell which attribute was touched by comparing pointers.
t_max_err touchListenerNotify(t_object *, t_symbol *, t_symbol *msg, void *, void *data) {
    heard.emplace_back(msg, static_cast<t_object *>(data));
    return MAX_ERR_NONE;
}

t_class *touchedClass() {
    static t_class *c = [] {
        t_class *k = class_new("touched", nullptr, nullptr, sizeof(Touched), nullptr, 0);
        class_addattr(k, attr_offset_new("level", gensym("long"), 0, nullptr, nullptr,
                                         offsetof(Touched, level)));
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

// A client class with nothing but a notify method, made once per process like the class it listens
// to. A_CANT marks the method as untyped, so its C arguments arrive as the host passes them.
t_class *touchListenerClass() {
    static t_class *c = [] {
        t_class *k = class_new("touchlistener", nullptr, nullptr, sizeof(t_object), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(touchListenerNotify), "notify", A_CANT, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

class AttributeTouch : public HostCapture {
protected:
    t_object *x = nullptr;
    t_object *client = nullptr;
    void SetUp() override {
        HostCapture::SetUp();
        // The list is shared by all tests in the file, so it is emptied before each one.
        heard.clear();
        x = static_cast<t_object *>(object_alloc(touchedClass()));
        // Gives the object the box attributes, hidden among them, without it being a real box in a
        // patcher.
        maxhost_add_box_attributes(x);
        client = static_cast<t_object *>(object_alloc(touchListenerClass()));
    }
    // The client goes first, while the object it may be attached to still exists.
    void TearDown() override {
        object_free(client);
        object_free(x);
        HostCapture::TearDown();
    }
    // Registers x under a fresh unique name and then attaches the client; the registration comes
    // first, because notifications go to the clients of registered objects. It is called by the
    // tests and not by SetUp, so that one test can run without clients.
    void listen() {
        ASSERT_NE(object_register(gensym("touched"), symbol_unique(), x), nullptr);
        ASSERT_EQ(object_attach_byptr(client, x), MAX_ERR_NONE);
    }
};

TEST_F(AttributeTouch, ClientsHearEachTouchedAttribute) {
    listen();
    EXPECT_EQ(object_attr_touch(x, gensym("level")), MAX_ERR_NONE);
    // Extra spaces around the names are skipped. Two names here and the single touch before them
    // make the three messages counted below.
    EXPECT_EQ(object_attr_touch_parse(x, const_cast<char *>("  hidden level ")), MAX_ERR_NONE);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].first, gensym("attr_modified"));
    EXPECT_EQ(heard[0].second, object_attr_get(x, gensym("level")));
    EXPECT_EQ(heard[1].second, object_attr_get(x, gensym("hidden"))); // made to be told
    EXPECT_NE(heard[1].second, nullptr);
    EXPECT_EQ(heard[2].second, heard[0].second);
}

TEST_F(AttributeTouch, UnknownNamesAreRefusedButTheOthersStillTouched) {
    listen();
    EXPECT_EQ(object_attr_touch(x, gensym("nosuch")), MAX_ERR_GENERIC);
    // The unknown name makes the whole call answer with an error, yet level after it is still
    // touched. That is the one message heard, since the touch of nosuch alone sends none.
    EXPECT_EQ(object_attr_touch_parse(x, const_cast<char *>("nosuch level")), MAX_ERR_GENERIC);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].second, object_attr_get(x, gensym("level")));
    EXPECT_EQ(object_attr_touch(nullptr, gensym("level")), MAX_ERR_INVALID_PTR);
    EXPECT_EQ(object_attr_touch_parse(x, nullptr), MAX_ERR_INVALID_PTR);
}

// Neither registered nor attached to here, x has nobody to tell, and the touch still reports
// success.
TEST_F(AttributeTouch, WithoutClientsATouchSucceedsQuietly) {
    EXPECT_EQ(object_attr_touch(x, gensym("hidden")), MAX_ERR_NONE);
    EXPECT_TRUE(heard.empty());
}

// Longs are clipped to 0..255 as they are, while floats are first multiplied by 255: 0.5 gives
// 127.5, cut to 127, and 2.0 gives 510, clipped to 255. NaN reads as 0, and a symbol does too,
// even one that spells a number.
TEST(AtomGetcharfix, ClipsLongsAndScalesFloats) {
    const struct {
        t_atom atom;
        long expected;
    } cases[] = {
        {longAtom(-3), 0},     {longAtom(200), 200},  {longAtom(300), 255},
        {floatAtom(0.5), 127}, {floatAtom(1.0), 255}, {floatAtom(2.0), 255},
        {floatAtom(-0.5), 0},  {floatAtom(NAN), 0},   {symAtom("7"), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(atom_getcharfix(&c.atom), c.expected) << "type " << c.atom.a_type;
    EXPECT_EQ(atom_getcharfix(nullptr), 0);
}

} // namespace
