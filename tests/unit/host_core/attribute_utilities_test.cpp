// What the attribute utilities do with an object's attributes: the filters (scale, clip, an
// external's procedure, on either side), attributes and attribute-attributes from every form,
// a class attribute made one object's own, taking attributes away, the dirty question, the
// accessor a message calls, "@name" groups into a dictionary, a table of values applied.
#include "host_capture.h"

#include "ext_obex.h"
#include "ext_obex_util.h"
#include "vortamax/HostMethod.h"

#include <cstddef>
#include <string>

namespace {

// Holds one field for each attribute type under test; the header comes first so that a Holder
// pointer and a t_object pointer are interchangeable.
struct Holder {
    t_object ob;
    double level;
    t_atom_long count;
    t_int32 small;
};

void *makeNothing() {
    return nullptr;
}

// A filter procedure changes the atoms in place and keeps their count. Negating makes it plain on
// which side it ran: set to 2, the field holds -2 with a set filter, but still 2 with a get
// filter.
t_max_err negate(void *, void *, long ac, t_atom *av) {
    for (long i = 0; i < ac; ++i)
        atom_setfloat(av + i, -atom_getfloat(av + i));
    return MAX_ERR_NONE;
}

// Has no SetUp of its own: each test calls makeClass first, which fills c and x. Tests that make
// further objects free them themselves, while x is left to TearDown.
class AttributeUtilities : public HostCapture {
protected:
    t_class *c = nullptr;
    t_object *x = nullptr;
    t_object *attr(const char *name) {
        return static_cast<t_object *>(class_attr_get(c, gensym(name)));
    }
    // A class of its own for each test, so filters set on one do not reach another.
    void makeClass(const char *name) {
        // The name must be new for the process, because a registered class stays and its filters
        // and added attributes stay with it.
        c = class_new(name, vortamax::HostMethod(makeNothing), nullptr, sizeof(Holder), nullptr, 0);
        CLASS_ATTR_DOUBLE(c, "level", 0, Holder, level);
        CLASS_ATTR_LONG(c, "count", 0, Holder, count);
        CLASS_ATTR_INT32(c, "small", 0, Holder, small);
        // Only count has a default, which the dirty test relies on; level has none.
        CLASS_ATTR_DEFAULT(c, "count", 0, "3");
        class_register(CLASS_NOBOX, c);
        x = static_cast<t_object *>(object_alloc(c));
    }
    // x is null when a test has already freed its object, or never made one.
    void TearDown() override {
        if (x)
            object_free(x);
        HostCapture::TearDown();
    }
    Holder *h() { return reinterpret_cast<Holder *>(x); }
};

// Each row sets level once, then looks at the raw field and at the value read back. Comparing the
// two tells a set filter, which changes what is stored, from a get filter, which changes only what
// is read.
TEST_F(AttributeUtilities, FiltersScaleClipAndCallTheExternal) {
    struct Row {
        const char *what;
        void (*add)(t_object *attr);
        double set, stored, read;
    };
    // Scaling comes before clipping: 50 times 0.01 is 0.5, within 0..1, but 150 gives 1.5 and is
    // cut to 1. The last two arguments switch the lower and upper bound on, so the third row has
    // only the upper one: 0.5 times 100 is 50, below 60.
    const Row rows[] = {
        {"scale on set, then clip",
         [](t_object *a) { attr_addfilterset_clip_scale(a, 0.01, 0., 1., 1, 1); }, 50., 0.5, 0.5},
        {"the clip bounds the scaled value",
         [](t_object *a) { attr_addfilterset_clip_scale(a, 0.01, 0., 1., 1, 1); }, 150., 1., 1.},
        {"on read only: the stored value stays",
         [](t_object *a) { attr_addfilterget_clip_scale(a, 100., 0., 60., 0, 1); }, 0.5, 0.5, 50.},
        {"a read clip bounds what is read",
         [](t_object *a) { attr_addfilterget_clip(a, 0., 1., 1, 1); }, 7., 7., 1.},
        {"the external's procedure on set",
         [](t_object *a) { attr_addfilterset_proc(a, vortamax::HostMethod(negate)); }, 2., -2.,
         -2.},
        {"the external's procedure on read",
         [](t_object *a) { attr_addfilterget_proc(a, vortamax::HostMethod(negate)); }, 2., 2., -2.},
    };
    int n = 0;
    for (const Row &row : rows) {
        // Every row gets its own class, as a filter added for one row would otherwise also act on
        // the next.
        const std::string name = "utilities.filters" + std::to_string(n++);
        makeClass(name.c_str());
        row.add(attr("level"));
        ASSERT_EQ(object_attr_setfloat(x, gensym("level"), row.set), MAX_ERR_NONE) << row.what;
        EXPECT_DOUBLE_EQ(h()->level, row.stored) << row.what;
        EXPECT_DOUBLE_EQ(object_attr_getfloat(x, gensym("level")), row.read) << row.what;
        object_free(x);
        // Keeps TearDown from freeing the last row's object a second time.
        x = nullptr;
    }
}

TEST_F(AttributeUtilities, SetFromEveryForm) {
    makeClass("utilities.forms");
    t_symbol *level = gensym("level");
    EXPECT_EQ(object_attr_setparse(x, level, "2.5"), MAX_ERR_NONE);
    EXPECT_DOUBLE_EQ(h()->level, 2.5);
    // The format's l reads a long from the variadic arguments, hence 12L.
    EXPECT_EQ(object_attr_setformat(x, gensym("count"), "l", 12L), MAX_ERR_NONE);
    EXPECT_EQ(h()->count, 12);
    // Another object's attribute value, copied across.
    auto *y = static_cast<t_object *>(object_alloc(c));
    // The object being set comes first and the one read from comes last. The value 2.5 parsed into
    // x above is what y must now hold.
    EXPECT_EQ(object_attr_setattrval(y, level, level, x), MAX_ERR_NONE);
    EXPECT_DOUBLE_EQ(reinterpret_cast<Holder *>(y)->level, 2.5);
    object_free(y);
    // A 32-bit field holds its own width.
    EXPECT_EQ(object_attr_setlong(x, gensym("small"), -70000), MAX_ERR_NONE);
    EXPECT_EQ(h()->small, -70000);
    EXPECT_EQ(object_attr_getlong(x, gensym("small")), -70000);
}

TEST_F(AttributeUtilities, AttributesAndTheirAttributesFromEveryForm) {
    makeClass("utilities.attrattrs");
    t_atom av[2];
    atom_setlong(av, 1);
    atom_setlong(av + 1, 2);
    // A class attribute holding its own value, the same for every object.
    ASSERT_EQ(class_addattr_parse(c, "family", gensym("symbol"), 0, "tools"), MAX_ERR_NONE);
    // The new object was never given a family, so the value it reads comes from the attribute and
    // not from a field of the object.
    auto *y = static_cast<t_object *>(object_alloc(c));
    EXPECT_EQ(object_attr_getsym(y, gensym("family")), gensym("tools"));
    object_free(y);
    // x was made before this attribute was added to its class and can still read it.
    ASSERT_EQ(class_addattr_atoms(c, "pair", gensym("long"), 0, 2, av), MAX_ERR_NONE);
    t_atom_long pair[2] = {0, 0};
    EXPECT_EQ(object_attr_getlong_array(x, gensym("pair"), 2, pair), 2);
    EXPECT_EQ(pair[1], 2);

    // Attribute-attributes by atoms and format, read back three ways.
    ASSERT_EQ(object_attr_addattr_atoms(x, "count", "range", gensym("long"), 0, 2, av),
              MAX_ERR_NONE);
    ASSERT_EQ(object_attr_addattr_format(x, "count", "label", gensym("symbol"), 0, "s",
                                         gensym("How many")),
              MAX_ERR_NONE);
    EXPECT_NE(object_attr_attr_get(x, gensym("count"), gensym("range")), nullptr);
    long ac = 0;
    t_atom *got = nullptr;
    // A null pointer and a zero count let the call allocate the atoms, so they are freed and both
    // variables reset before the next query.
    ASSERT_EQ(object_attr_attr_getvalueof(x, gensym("count"), gensym("range"), &ac, &got),
              MAX_ERR_NONE);
    EXPECT_EQ(ac, 2);
    sysmem_freeptr(got);
    ac = 0;
    got = nullptr;
    // The label was added through the object x but is found through the class, so while x has no
    // copy of its own, both routes lead to the same count attribute.
    ASSERT_EQ(class_attr_attr_getvalueof(c, gensym("count"), gensym("label"), &ac, &got),
              MAX_ERR_NONE);
    EXPECT_EQ(atom_getsym(got), gensym("How many"));
    sysmem_freeptr(got);
    EXPECT_EQ(class_attr_attr_get(c, gensym("count"), gensym("absent")), nullptr);
    // A whole attribute object given as an attribute-attribute.
    ASSERT_EQ(class_attr_addattr(c, gensym("level"),
                                 attribute_new_atoms("units", gensym("long"), 0, 1, av)),
              MAX_ERR_NONE);
    EXPECT_EQ(object_attr_getlong(attr("level"), gensym("units")), 1);
}

TEST_F(AttributeUtilities, OneObjectsOwnCopyOfAClassAttribute) {
    makeClass("utilities.local");
    auto *y = static_cast<t_object *>(object_alloc(c));
    // Setting disabled through one object gives that object its own copy of the attribute, so y,
    // of the same class, does not see the change.
    ASSERT_EQ(object_attr_setdisabled(x, gensym("level"), 1), MAX_ERR_NONE);
    EXPECT_EQ(object_attr_getdisabled(x, gensym("level")), 1);
    EXPECT_EQ(object_attr_getdisabled(y, gensym("level")), 0);
    // The copy keeps the value where the class's attribute kept it.
    object_attr_setfloat(x, gensym("level"), 4.);
    EXPECT_DOUBLE_EQ(h()->level, 4.);
    // Own attributes can go; a class attribute cannot.
    EXPECT_EQ(object_deleteattr(x, gensym("level")), MAX_ERR_NONE);
    EXPECT_EQ(object_attr_getdisabled(x, gensym("level")), 0);
    EXPECT_EQ(object_deleteattr(x, gensym("level")), MAX_ERR_GENERIC);
    EXPECT_NE(object_attr_get(x, gensym("level")), nullptr);
    object_addattr_parse(x, "mine", gensym("long"), 0, "5");
    // The pointer is fetched before the attribute is detached, as the name no longer finds it
    // afterwards. Chucking, unlike deleting, does not free the attribute, so the test does.
    t_object *mine = static_cast<t_object *>(object_attr_get(x, gensym("mine")));
    EXPECT_EQ(object_chuckattr(x, gensym("mine")), MAX_ERR_NONE);
    EXPECT_EQ(object_attr_get(x, gensym("mine")), nullptr);
    object_free(mine);
    object_free(y);
}

TEST_F(AttributeUtilities, StickyAttributesOfOneObject) {
    makeClass("utilities.sticky");
    // From here until the clear, every attribute added to x is given this category. The clear ends
    // that for later ones only: first keeps "Mine", and second, added afterwards, has no category.
    ASSERT_EQ(object_sticky(x, gensym("sticky_attr"), gensym("category"),
                            attribute_new_parse("category", gensym("symbol"), 0, "Mine")),
              MAX_ERR_NONE);
    object_addattr_parse(x, "first", gensym("long"), 0, "1");
    object_sticky_clear(x, gensym("sticky_attr"), gensym("category"));
    object_addattr_parse(x, "second", gensym("long"), 0, "2");
    EXPECT_EQ(object_attr_getsym(object_attr_get(x, gensym("first")), gensym("category")),
              gensym("Mine"));
    EXPECT_EQ(object_attr_get(object_attr_get(x, gensym("second")), gensym("category")), nullptr);
    // Methods are the class's: nothing to give to, said so. An entry left open goes with x.
    EXPECT_EQ(object_sticky(x, gensym("sticky_method"), gensym("category"),
                            attribute_new_parse("category", gensym("symbol"), 0, "M")),
              MAX_ERR_GENERIC);
    // No clear follows on purpose, so x is freed in TearDown with this entry still pending.
    object_sticky(x, gensym("sticky_attr"), gensym("label"),
                  attribute_new_parse("label", gensym("symbol"), 0, "left open"));
}

// Dirty is a comparison with the default and not a record of having been set: 4 differs from 3 and
// counts as dirty, while setting 3 again makes the attribute clean.
TEST_F(AttributeUtilities, DirtyIsChangedFromTheDefault) {
    makeClass("utilities.dirty");
    EXPECT_EQ(object_attr_getdirty(x, gensym("count")), 0);
    object_attr_setlong(x, gensym("count"), 4);
    EXPECT_EQ(object_attr_getdirty(x, gensym("count")), 1);
    object_attr_setlong(x, gensym("count"), 3);
    EXPECT_EQ(object_attr_getdirty(x, gensym("count")), 0);
    // No default: nothing to differ from, unless flagged.
    EXPECT_EQ(object_attr_getdirty(x, gensym("level")), 0);
    // The flag is set on the class's attribute and makes level dirty without any default to
    // compare with. Removing it brings the answer back to 0.
    ATTR_SET_DIRTY(attr("level"));
    EXPECT_NE(ATTR_GET_DIRTY(attr("level")), 0);
    EXPECT_EQ(object_attr_getdirty(x, gensym("level")), 1);
    ATTR_UNSET_DIRTY(attr("level"));
    EXPECT_EQ(object_attr_getdirty(x, gensym("level")), 0);
}

TEST_F(AttributeUtilities, TheAccessorsAMessageCalls) {
    makeClass("utilities.accessors");
    void *found = nullptr;
    // Begins at -1, which is neither answer, so the check below proves that the call wrote 0 for a
    // setter.
    long get = -1;
    method setter = object_attr_method(x, gensym("count"), &found, &get);
    ASSERT_NE(setter, nullptr);
    EXPECT_EQ(found, attr("count"));
    EXPECT_EQ(get, 0);
    t_atom a;
    atom_setlong(&a, 8);
    using Setter = t_max_err (*)(t_object *, t_object *, long, t_atom *);
    // The accessor comes back as a generic function pointer and has to be called through its real
    // signature: object, attribute, atom count, atoms. Calling it directly leaves it to the test
    // to pass the attribute that was found along with it.
    reinterpret_cast<Setter>(reinterpret_cast<void (*)()>(setter))(
        x, static_cast<t_object *>(found), 1, &a);
    EXPECT_EQ(h()->count, 8);
    // The get prefix before an attribute's name selects the reading accessor, reported by get
    // being 1.
    method getter = class_attr_method(c, gensym("getcount"), &found, &get);
    ASSERT_NE(getter, nullptr);
    EXPECT_EQ(get, 1);
    EXPECT_EQ(object_attr_method(x, gensym("getnothing"), &found, &get), nullptr);
    // A failed lookup also clears the attribute pointer, which still held count from the call
    // before.
    EXPECT_EQ(found, nullptr);
}

TEST_F(AttributeUtilities, GroupsIntoADictionaryAndATableApplied) {
    makeClass("utilities.groups");
    long ac = 0;
    t_atom *av = nullptr;
    // Words before the first @name belong to no group and are dropped. The three groups each make
    // an entry under the name without its sign, including none, which has no values.
    atom_setparse(&ac, &av, "ignored @count 6 @level 1.5 2.5 @none");
    t_dictionary *d = dictionary_new();
    attr_args_dictionary(d, static_cast<short>(ac), av);
    t_atom_long count = 0;
    EXPECT_EQ(dictionary_getlong(d, gensym("count"), &count), MAX_ERR_NONE);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(dictionary_getentrycount(d), 3);
    EXPECT_EQ(dictionary_hasentry(d, gensym("ignored")), 0);
    object_free(d);
    sysmem_freeptr(av);

    t_hashtab *table = hashtab_new(0);
    t_atom v;
    atom_setlong(&v, 11);
    hashtab_store(table, gensym("count"), reinterpret_cast<t_object *>(atomarray_new(1, &v)));
    hashtab_store(table, gensym("nosuch"), reinterpret_cast<t_object *>(atomarray_new(1, &v)));
    // The keys are attribute names and the entries atom arrays. The unknown name costs one console
    // line but does not fail the call, and count is set to 11 all the same.
    EXPECT_EQ(object_attrhash_apply(x, table), MAX_ERR_NONE);
    EXPECT_EQ(h()->count, 11);
    EXPECT_EQ(lines.size(), 1u); // "nosuch" reported
    object_free(table);
}

} // namespace
