// A box's nine attributes answer the same whether their values are still in the box's record or
// their attribute objects have been made: values of every shape, per-box objects, their
// attribute-attributes, and the "attr_modified" news a client hears.
#include "host_capture.h"
#include "test_atoms.h"
#include "vortamax/HostMethod.h"

#include <string>
#include <vector>

namespace {

// Holds only the object header, so it has no state to reset between tests: what it is told goes to
// `heard`.
struct Listener {
    t_object ob;
};

// What the listener heard: (message, attribute). Outside the object, which the host makes
// with calloc and frees without destructors.
std::vector<std::pair<t_symbol *, t_object *>> heard;

// Keeps the message and the data pointer and ignores who sent them. The pointer is only compared
// by identity later, never owned or freed here.
t_max_err listenerNotify(Listener *, t_symbol *, t_symbol *msg, void *, void *data) {
    heard.emplace_back(msg, static_cast<t_object *>(data));
    return MAX_ERR_NONE;
}

// The class is made and registered on the first call, then shared by every test in the process.
// Its size is a bare t_object, so the box attributes have no fields to live in: a box gets them
// from maxhost_add_box_attributes.
t_class *plainClass() {
    static t_class *c = [] {
        t_class *k = class_new("plainbox", nullptr, nullptr, sizeof(t_object), nullptr, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

t_class *listenerClass() {
    static t_class *c = [] {
        t_class *k = class_new("boxlistener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        // A_CANT, because the host calls this with plain C arguments and no patch message should
        // reach it.
        class_addmethod(k, vortamax::HostMethod(listenerNotify), "notify", A_CANT, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

// Writes each atom with a letter for its type, so that values equal in number but not in type
// differ: a long 1 and a float 3.5 give "l1 f3.500000". An object atom shows only its type number,
// never its address. With no atoms the result is empty and `av` is not read, so it may be null.
std::string text(long ac, const t_atom *av) {
    std::string out;
    for (long i = 0; i < ac; ++i) {
        const t_atom &a = av[i];
        out += i ? " " : "";
        if (a.a_type == A_LONG)
            out += "l" + std::to_string(a.a_w.w_long);
        else if (a.a_type == A_FLOAT)
            out += "f" + std::to_string(a.a_w.w_float);
        else if (a.a_type == A_SYM)
            out += "s'" + std::string(a.a_w.w_sym->s_name) + "'";
        else
            out += "t" + std::to_string(a.a_type);
    }
    return out;
}

// A zero count and a null pointer ask the getter to allocate the atoms, which are then ours to
// free. "refused" keeps a failed read apart from a value with no atoms, which reads as "".
std::string valueOf(t_object *x, const char *name) {
    long ac = 0;
    t_atom *av = nullptr;
    if (object_attr_getvalueof(x, gensym(name), &ac, &av) != MAX_ERR_NONE)
        return "refused";
    std::string out = text(ac, av);
    sysmem_freeptr(av);
    return out;
}

class BoxAttributes : public HostCapture {
protected:
    // Owns every box that box() gives out, so a test must not free one itself.
    std::vector<t_object *> made;
    t_object *box() {
        auto *x = static_cast<t_object *>(object_alloc(plainClass()));
        maxhost_add_box_attributes(x);
        made.push_back(x);
        return x;
    }
    void TearDown() override {
        for (t_object *x : made)
            object_free(x);
        HostCapture::TearDown();
    }
};

struct ValueCase {
    const char *attribute;
    std::vector<t_atom> value;
};

// Each case sets the same atoms on two boxes and compares them with each other, not with a fixed
// answer: the test demands that both ways agree, including on atoms of the wrong type or number.
TEST_F(BoxAttributes, EveryValueReadsTheSameKeptInTheRecordOrInTheObject) {
    t_object dummy{};
    const ValueCase cases[] = {
        {"patching_rect", {}},
        {"patching_rect", {longAtom(1), longAtom(2), floatAtom(3.5), longAtom(4)}},
        {"patching_rect", {floatAtom(1), floatAtom(2)}},
        {"patching_rect", {symAtom("a"), floatAtom(2), floatAtom(3), floatAtom(4)}},
        {"presentation_rect",
         {floatAtom(1), floatAtom(2), floatAtom(3), floatAtom(4), floatAtom(5)}},
        {"varname", {symAtom("osc")}},
        {"varname", {longAtom(5)}},
        {"annotation", {floatAtom(2.5)}},
        {"hint", {symAtom("a"), symAtom("b")}},
        {"hint", {}},
        {"hint", {objAtom(&dummy)}},
        {"hidden", {longAtom(1)}},
        {"presentation", {floatAtom(2.7)}},
        {"background", {symAtom("x")}},
        {"ignoreclick", {longAtom(1), longAtom(0)}},
    };
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " set to " +
                     text(static_cast<long>(c.value.size()), c.value.data()));
        t_object *kept = box();
        t_object *made = box();
        // Asking for the attribute makes its object, so this must come before the set. `kept` is
        // not asked until its value has been set and read once.
        ASSERT_NE(object_attr_get(made, gensym(c.attribute)), nullptr);
        // Each box gets its own copy, since the setter takes atoms it could write to and the case
        // itself is const.
        std::vector<t_atom> a = c.value, b = c.value;
        EXPECT_EQ(object_attr_setvalueof(kept, gensym(c.attribute), static_cast<long>(a.size()),
                                         a.data()),
                  object_attr_setvalueof(made, gensym(c.attribute), static_cast<long>(b.size()),
                                         b.data()));
        EXPECT_EQ(valueOf(kept, c.attribute), valueOf(made, c.attribute));
        // The object made afterwards starts from the value the record held.
        ASSERT_NE(object_attr_get(kept, gensym(c.attribute)), nullptr);
        EXPECT_EQ(valueOf(kept, c.attribute), valueOf(made, c.attribute));
    }
}

TEST_F(BoxAttributes, EachBoxHasItsOwnAttributeObjects) {
    t_object *one = box();
    t_object *two = box();
    t_object *first = static_cast<t_object *>(object_attr_get(one, gensym("hint")));
    ASSERT_NE(first, nullptr);
    // Asking twice gives the same object, so a pointer to it can be kept and compared.
    EXPECT_EQ(object_attr_get(one, gensym("hint")), first);
    EXPECT_NE(object_attr_get(two, gensym("hint")), first);
    EXPECT_EQ(object_method(first, gensym("getname")), gensym("hint"));
    EXPECT_EQ(object_method(first, gensym("gettype")), gensym("symbol"));
    ASSERT_EQ(object_attr_addattr_parse(one, "hint", "label", gensym("symbol"), 0, "Hint"),
              MAX_ERR_NONE);
    EXPECT_EQ(object_attr_getsym(first, gensym("label")), gensym("Hint"));
    t_object *other = static_cast<t_object *>(object_attr_get(two, gensym("hint")));
    // The label given to the first box's "hint" must not show on the second's, though both boxes
    // are of one class.
    EXPECT_EQ(object_attr_get(other, gensym("label")), nullptr);
    // Adding them again starts every value over, in the same places.
    object_attr_setlong(one, gensym("hidden"), 1);
    object_attr_setsym(one, gensym("hint"), gensym("x"));
    maxhost_add_box_attributes(one);
    EXPECT_EQ(valueOf(one, "hidden"), "l0");
    EXPECT_EQ(valueOf(one, "hint"), "s''");
    long ac = 0;
    t_symbol **names = nullptr;
    ASSERT_EQ(object_attr_getnames(one, &ac, &names), MAX_ERR_NONE);
    // Still nine after the second call, not eighteen: the attributes were replaced, not appended.
    ASSERT_EQ(ac, 9);
    EXPECT_EQ(names[0], gensym("patching_rect"));
    EXPECT_EQ(names[8], gensym("ignoreclick"));
    sysmem_freeptr(names);
}

// A script's box takes its name as its varname: read before and after the box is renamed, and
// as the attribute object made afterwards.
TEST_F(BoxAttributes, AVarnameGivenTheBoxNameKeepsTheNameItWasGiven) {
    // `renamed` gets a new name before its varname is first read; `read` is read under the name it
    // was given.
    t_object *renamed = box();
    t_object *read = box();
    maxhost_set_boxname(renamed, "osc");
    maxhost_set_boxname(read, "filter");
    maxhost_set_varname_to_boxname(renamed);
    maxhost_set_varname_to_boxname(read);
    maxhost_set_boxname(renamed, "other");
    EXPECT_EQ(valueOf(renamed, "varname"), "s'osc'");
    EXPECT_EQ(valueOf(read, "varname"), "s'filter'");
    maxhost_set_varname_to_boxname(read);
    // The attribute object is made while the varname still comes from the box name, and must start
    // with "filter".
    t_object *attr = static_cast<t_object *>(object_attr_get(read, gensym("varname")));
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(valueOf(read, "varname"), "s'filter'");
    maxhost_set_boxname(read, "lfo");
    maxhost_set_varname_to_boxname(read); // through the attribute object now
    EXPECT_EQ(valueOf(read, "varname"), "s'lfo'");
}

TEST_F(BoxAttributes, AClientHearsTheBoxsOwnAttributeWithItsNewValue) {
    t_object *x = box();
    object_attr_setlong(x, gensym("hidden"), 3); // no one listens yet
    // `heard` outlives a test, so what an earlier one left must go before counting.
    heard.clear();
    auto *client = static_cast<Listener *>(object_alloc(listenerClass()));
    // An object must be registered before a client can attach to it; the unique symbol avoids a
    // clash with another registered name.
    ASSERT_NE(object_register(gensym("boxes"), symbol_unique(), x), nullptr);
    ASSERT_EQ(object_attach_byptr(client, x), MAX_ERR_NONE);
    object_attr_setlong(x, gensym("hidden"), 1);
    object_attr_setlong(x, gensym("hidden"), 2);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, gensym("attr_modified"));
    EXPECT_EQ(heard[0].second, object_attr_get(x, gensym("hidden")));
    // Both changes carry the same attribute object, so a client can tell by pointer which
    // attribute changed.
    EXPECT_EQ(heard[1].second, heard[0].second);
    EXPECT_EQ(object_attr_getlong(x, gensym("hidden")), 2);
    // The client goes first; the box it is attached to is freed in TearDown.
    object_free(client);
}

} // namespace
