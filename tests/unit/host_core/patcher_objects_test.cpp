// Patchers, boxes and patch cords as objects, where a patch cannot reach: a plain object's box
// reading and setting its object's box attributes, every way a box goes (its object freed, the
// box freed, the patcher freed, a patchline freed), listeners, a patcher's defaults, "#P" while
// an object is made, and making boxes from code with and without a maker.
#include "ext_default.h"
#include "host_capture.h"
#include "jpatcher_api.h"
#include "jpatcher_utils.h"
#include "vortamax/HostMethod.h"

#include <string>
#include <vector>

namespace {

// Drives the host's patching layer from C++ and checks what it answers, reports and leaves
// allocated. The PatcherObjects fixture gives its tests a fresh patcher, cell() fills it with Cell
// objects, and teardown compares the live object count with the one taken at setup, so a test must
// free what the patcher does not. A Cell has one outlet for cords and keeps what "#P" answered
// while it was being made. Listener objects write what they are told into the shared heard list,
// and recordingMaker writes the dictionary it is given into made_entries.
struct Cell {
    t_object ob;
    void *outlet;
    t_object *patcherSeenInNew;
};

// Declared ahead because the two need each other: cellClass() registers this function, and this
// function allocates from cellClass().
void *cellNew(t_symbol *, long, t_atom *);

t_class *cellClass() {
    // The static runs the registration once, on the first call; until then "pcell" cannot be found
    // by name.
    static t_class *c = [] {
        t_class *k = class_new("pcell", vortamax::HostMethod(cellNew), nullptr, sizeof(Cell),
                               nullptr, A_GIMME, 0);
        class_register(CLASS_BOX, k);
        return k;
    }();
    return c;
}

// Ignores its arguments, so cell() and recordingMaker can call it directly with nulls instead of
// going through object creation by name.
void *cellNew(t_symbol *, long, t_atom *) {
    auto *x = static_cast<Cell *>(object_alloc(cellClass()));
    if (!x)
        return nullptr;
    x->outlet = outlet_new(x, nullptr);
    object_obex_lookup(x, gensym("#P"), &x->patcherSeenInNew);
    return x;
}

struct Listener {
    t_object ob;
};

// Message name and data pointer of each notification, in order of arrival. After a "free" the
// pointer may be to something gone, so compare it but do not follow it.
std::vector<std::pair<std::string, t_object *>> heard;

t_max_err listenerNotify(Listener *, t_symbol *, t_symbol *msg, void *, void *data) {
    heard.emplace_back(msg->s_name, static_cast<t_object *>(data));
    return MAX_ERR_NONE;
}

t_class *listenerClass() {
    static t_class *c = [] {
        t_class *k = class_new("patchlistener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(listenerNotify), "notify", A_CANT, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

class PatcherObjects : public HostCapture {
protected:
    t_object *patcher = nullptr;
    void SetUp() override {
        HostCapture::SetUp();
        maxhost_patching_init();
        heard.clear();
        // Taken after the patching setup and before the patcher is made, so the patcher and all
        // that a test adds count as the test's own.
        live_ = maxhost_live_object_count();
        patcher = maxhost_patcher_new(nullptr, "top", "/tmp/top.maxpat");
        ASSERT_NE(patcher, nullptr);
    }
    void TearDown() override {
        // Null when the test has already freed the patcher itself. The patcher has to go before
        // the count, or it and its boxes would be reported as left behind.
        if (patcher)
            object_free(patcher);
        EXPECT_EQ(maxhost_live_object_count(), live_) << "objects left behind";
        HostCapture::TearDown();
    }
    // A box of the patcher holding a new cell, with the box attributes a patcher gives it.
    t_object *cell(t_object *in = nullptr) {
        auto *x = static_cast<t_object *>(cellNew(nullptr, 0, nullptr));
        maxhost_add_box_attributes(x);
        // With no maxclass given, the box answers "newobj". A null "in" means the fixture's
        // patcher; a subpatcher can be passed instead.
        EXPECT_EQ(maxhost_patcher_add(in ? in : patcher, x, nullptr, "pcell", nullptr),
                  MAX_ERR_NONE);
        return x;
    }
    long live_ = 0;
};

// Turns a rectangle attribute into text such as "10 20 30 40", so that one comparison covers four
// numbers and a failed read shows as "refused". Fractions are cut off, so use whole numbers in
// tests.
std::string rectOf(t_object *o, const char *name) {
    t_rect r{};
    if (object_attr_get_rect(o, gensym(name), &r) != MAX_ERR_NONE)
        return "refused";
    return std::to_string(int(r.x)) + " " + std::to_string(int(r.y)) + " " +
           std::to_string(int(r.width)) + " " + std::to_string(int(r.height));
}

// Writes go through the box and are read from the object, then the other way round, to show that
// both reach the same values.
TEST_F(PatcherObjects, APlainObjectsBoxReadsAndSetsTheObjectsBoxAttributes) {
    t_object *x = cell();
    t_object *box = maxhost_box_of(x);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box, x);
    EXPECT_EQ(jbox_get_object(box), x);
    EXPECT_EQ(jbox_get_patcher(box), patcher);
    EXPECT_EQ(jbox_get_maxclass(box), gensym("newobj"));
    // Ids are counted per patcher, and this is the first box of a fresh one.
    EXPECT_EQ(jbox_get_id(box), gensym("obj-1"));

    t_rect r{10, 20, 30, 40};
    EXPECT_EQ(jbox_set_patching_rect(box, &r), MAX_ERR_NONE);
    EXPECT_EQ(rectOf(x, "patching_rect"), "10 20 30 40"); // one value, whichever is asked
    // Position changes only the corner and size only the extent: 10 20 30 40 becomes 5 6 30 40,
    // then 5 6 70 22.
    t_pt corner{5, 6};
    jbox_set_patching_position(box, &corner);
    t_size size{70, 22};
    jbox_set_patching_size(box, &size);
    EXPECT_EQ(rectOf(box, "patching_rect"), "5 6 70 22");
    jbox_set_rect(box, &r); // both rectangles
    EXPECT_EQ(rectOf(box, "presentation_rect"), "10 20 30 40");

    object_attr_setsym(x, gensym("varname"), gensym("named"));
    EXPECT_EQ(jbox_get_varname(box), gensym("named"));
    jbox_set_hidden(box, 1);
    EXPECT_EQ(object_attr_getlong(x, gensym("hidden")), 1);

    // The box's own look, read and set as attributes.
    EXPECT_EQ(jbox_get_fontname(box), gensym("Arial"));
    jbox_set_fontsize(box, 16.);
    EXPECT_EQ(jbox_get_fontsize(box), 16.);
    t_jrgba red{1, 0, 0, 1}, got{};
    jbox_set_color(box, &red);
    jbox_get_color(box, &got);
    EXPECT_EQ(got.red, 1.);
    EXPECT_EQ(got.green, 0.);

    // What only the patcher says is not for setting.
    EXPECT_NE(object_attr_setsym(box, gensym("maxclass"), gensym("toggle")), MAX_ERR_NONE);
    EXPECT_EQ(object_attr_getobj(box, gensym("patcher")), patcher);
    // The one outlet is the one cellNew made.
    EXPECT_EQ(object_attr_getlong(box, gensym("numoutlets")), 1);
}

TEST_F(PatcherObjects, ThePatchersAttributesAnswerWhatItHolds) {
    t_object *a = cell();
    t_object *b = cell();
    EXPECT_EQ(jpatcher_get_count(patcher), 2);
    EXPECT_EQ(object_attr_getlong(patcher, gensym("count")), 2);
    // Objects are held in the order they were added, so a is first and b is last.
    EXPECT_EQ(jbox_get_object(jpatcher_get_firstobject(patcher)), a);
    EXPECT_EQ(jbox_get_object(jpatcher_get_lastobject(patcher)), b);
    EXPECT_EQ(jbox_get_object(jbox_get_nextobject(maxhost_box_of(a))), b);
    EXPECT_EQ(jbox_get_prevobject(maxhost_box_of(a)), nullptr);
    EXPECT_EQ(object_attr_getsym(patcher, gensym("name")), gensym("top"));
    // The file name is the last part of the path given in SetUp: "/tmp/top.maxpat" gives
    // "top.maxpat".
    EXPECT_EQ(jpatcher_get_filename(patcher), gensym("top.maxpat"));
    EXPECT_EQ(jpatcher_get_title(patcher), gensym("top")); // until a title is set
    jpatcher_set_title(patcher, gensym("shown"));
    EXPECT_EQ(jpatcher_get_title(patcher), gensym("shown"));
    EXPECT_NE(object_attr_setsym(patcher, gensym("name"), gensym("x")), MAX_ERR_NONE);
    EXPECT_EQ(jpatcher_get_parentpatcher(patcher), nullptr);
    EXPECT_EQ(jpatcher_get_toppatcher(patcher), patcher);

    jpatcher_set_dirty(patcher, 1);
    EXPECT_EQ(object_attr_getchar(patcher, gensym("dirty")), 1);
    double gx = 0, gy = 0;
    jpatcher_set_gridsize(patcher, 8, 9);
    jpatcher_get_gridsize(patcher, &gx, &gy);
    EXPECT_EQ(gx, 8.);
    EXPECT_EQ(gy, 9.);
}

// Freeing the owner only cuts the link to the parent. The subpatcher lives on and has to be freed
// separately, or the teardown count fails.
TEST_F(PatcherObjects, ASubpatcherKnowsItsParentUntilItsOwnerGoes) {
    t_object *owner = cell();
    t_object *inner = maxhost_patcher_new(owner, "inner", nullptr);
    t_object *deep = cell(inner);
    EXPECT_EQ(jpatcher_get_parentpatcher(inner), patcher);
    EXPECT_EQ(jpatcher_get_toppatcher(inner), patcher);
    EXPECT_EQ(jbox_get_object(jpatcher_get_box(inner)), owner);
    EXPECT_EQ(maxhost_patcher_of(deep), inner);
    object_free(owner);
    EXPECT_EQ(jpatcher_get_parentpatcher(inner), nullptr);
    object_free(inner); // its box goes with it
}

// Returning 0 lets the iteration go on; any other value ends it and is handed back through the
// result argument.
long countVisit(void *arg, t_object *b) {
    auto *seen = static_cast<std::vector<t_object *> *>(arg);
    seen->push_back(b);
    return seen->size() == 3 ? 7 : 0; // stops at the third
}

TEST_F(PatcherObjects, IterateVisitsObjectsOrBoxesAndSubpatchersFirstWhenDeep) {
    t_object *owner = cell();
    t_object *inner = maxhost_patcher_new(owner, "inner", nullptr);
    t_object *deep = cell(inner);
    t_object *last = cell();
    std::vector<t_object *> seen;
    // Starts at a value that neither run gives, so the 0 checked below must have been written by
    // the call.
    long result = -1;
    // With no flags the visit stays in this patcher and hands over objects, not boxes. Only two
    // are seen, so countVisit never returns 7.
    object_method(patcher, gensym("iterate"), vortamax::HostMethod(countVisit), &seen, 0L, &result);
    EXPECT_EQ(seen, (std::vector<t_object *>{owner, last}));
    EXPECT_EQ(result, 0);
    // countVisit decides by the length of this list, so leftovers from the first run would stop
    // the second one too early.
    seen.clear();
    // deep comes before its owner because a subpatcher's contents are visited ahead of the box
    // that holds it. The third visit returns 7, which becomes the result.
    object_method(patcher, gensym("iterate"), vortamax::HostMethod(countVisit), &seen, 1L | 4L,
                  &result); // PI_DEEP | PI_WANTBOX
    EXPECT_EQ(seen, (std::vector<t_object *>{maxhost_box_of(deep), maxhost_box_of(owner),
                                             maxhost_box_of(last)}));
    EXPECT_EQ(result, 7);
    object_free(inner);
}

TEST_F(PatcherObjects, EveryWayABoxGoesTakesItsCordsAndTellsTheListeners) {
    auto *listener = static_cast<t_object *>(object_alloc(listenerClass()));
    // Attached before the first cell is made, so that all five "newobject" messages are heard.
    ASSERT_EQ(object_attach_byptr_register(listener, patcher, CLASS_NOBOX), MAX_ERR_NONE);
    t_object *a = cell();
    t_object *b = cell();
    t_object *c = cell();
    ASSERT_EQ(maxhost_patcher_connect(a, 0, b, 0, 0), MAX_ERR_NONE);
    // The last argument hides the cord, which is checked below through jpatchline_get_hidden.
    ASSERT_EQ(maxhost_patcher_connect(b, 0, c, 0, 1), MAX_ERR_NONE);
    // The refused duplicate makes no cord, so it adds no "newobject" to the expected list.
    EXPECT_EQ(maxhost_patcher_connect(a, 0, b, 0, 0), MAX_ERR_DUPLICATE);
    t_object *line = jpatcher_get_firstline(patcher);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(jbox_get_object(jpatchline_get_box1(line)), a);
    EXPECT_EQ(jpatchline_get_inletnum(line), 0);
    EXPECT_TRUE(jpatchline_get_hidden(jpatchline_get_nextline(line)));
    t_object *targets[2];

    // The patchline object freed: the cord goes.
    object_free(line);
    EXPECT_EQ(maxhost_outlet_targets(a, 0, targets, 2), 0);
    // The box freed: its object goes too, and its cord.
    t_object *bbox = maxhost_box_of(b);
    // From here on neither b nor bbox may be used. The cord from b to c was the last one left, so
    // the patcher has no first line any more.
    object_free(bbox);
    EXPECT_EQ(jpatcher_get_firstline(patcher), nullptr);
    EXPECT_EQ(jpatcher_get_count(patcher), 2);
    // The object freed: its box leaves the patcher.
    object_free(a);
    EXPECT_EQ(jbox_get_object(jpatcher_get_firstobject(patcher)), c);
    // jpatcher_deleteobj: the same as freeing the box.
    jpatcher_deleteobj(patcher, reinterpret_cast<t_jbox *>(maxhost_box_of(c)));
    EXPECT_EQ(jpatcher_get_count(patcher), 0);

    std::vector<std::string> said;
    for (const auto &h : heard)
        said.push_back(h.first);
    // The five "free" messages stand for the freed patchline, b's box and its remaining cord, a's
    // box, and c's box. The "dirty" is heard just before the last of them.
    const std::vector<std::string> expected = {
        "newobject", "newobject", "newobject", "newobject", "newobject", // 3 boxes, 2 cords
        "free",      "free",      "free",      "free",      "dirty",     "free"};
    EXPECT_EQ(said, expected);
    object_free(listener);
}

TEST_F(PatcherObjects, ABoxAttributeSetOnTheObjectOrItsBoxIsHeardOnce) {
    t_object *x = cell();
    auto *listener = static_cast<t_object *>(object_alloc(listenerClass()));
    // Attached after the cell was made, so its "newobject" is not in the list and heard[0] is the
    // rectangle.
    object_attach_byptr_register(listener, patcher, CLASS_NOBOX);
    t_rect r{1, 2, 3, 4};
    object_attr_set_rect(x, gensym("patching_rect"), &r);
    jbox_set_hidden(maxhost_box_of(x), 1);
    object_attr_setlong(x, gensym("numinlets"), 3); // no box attribute: nothing to hear
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].first, "patching_rect");
    EXPECT_EQ(heard[1].first, "hidden");
    EXPECT_EQ(heard[1].second, maxhost_box_of(x));
    object_free(listener);
}

// A UI object: its struct starts with the box header, and it is its own box.
struct UiCell {
    t_jbox box;
    long value;
};

TEST_F(PatcherObjects, AUiObjectIsItsOwnBox) {
    static t_class *ui = [] {
        t_class *k = class_new("puicell", nullptr, nullptr, sizeof(UiCell), nullptr, 0);
        // Set before the class is registered; it marks objects of this class as boxes in their own
        // right.
        k->c_flags |= CLASS_FLAG_UIOBJECT;
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    auto *x = static_cast<t_object *>(object_alloc(ui));
    maxhost_add_box_attributes(x);
    ASSERT_EQ(maxhost_patcher_add(patcher, x, gensym("puicell"), "", nullptr), MAX_ERR_NONE);
    EXPECT_EQ(maxhost_box_of(x), x);
    EXPECT_EQ(jbox_get_object(x), x);
    EXPECT_EQ(jpatcher_get_firstobject(patcher), x);
    EXPECT_EQ(jbox_get_maxclass(x), gensym("puicell"));
    t_rect r{7, 8, 9, 10};
    jbox_set_patching_rect(x, &r);
    EXPECT_EQ(rectOf(x, "patching_rect"), "7 8 9 10");
    object_free(x);
    EXPECT_EQ(jpatcher_get_count(patcher), 0);
}

TEST_F(PatcherObjects, FreeingAPatcherFreesItsBoxes) {
    // This cell's box is never asked for, while the next one's is, so the patcher is freed holding
    // both kinds.
    cell();
    t_object *b = cell();
    maxhost_box_of(b); // a box made as well
    object_free(patcher);
    patcher = nullptr; // the teardown counts what is left: nothing
}

TEST_F(PatcherObjects, AnObjectMadeInAPatcherSeesItWhileItsCreationFunctionRuns) {
    // Registers the class, since object_new_typed below looks it up by name.
    cellClass();
    maxhost_set_pending_boxname("made");
    // The pending name and patcher must be set before the object is made, as cellNew reads "#P"
    // while it runs. They are cleared straight afterwards so that no later object picks them up.
    maxhost_set_pending_patcher(patcher);
    auto *x = static_cast<Cell *>(object_new_typed(CLASS_BOX, gensym("pcell"), 0, nullptr));
    maxhost_set_pending_boxname(nullptr);
    maxhost_set_pending_patcher(nullptr);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->patcherSeenInNew, patcher);
    t_object *box = nullptr;
    EXPECT_NE(object_obex_lookup(x, gensym("#B"), &box), MAX_ERR_NONE); // no box yet
    maxhost_patcher_add(patcher, &x->ob, nullptr, "pcell", nullptr);
    EXPECT_EQ(object_obex_lookup(x, gensym("#B"), &box), MAX_ERR_NONE);
    EXPECT_EQ(jbox_get_object(box), &x->ob);
    object_free(x);
}

TEST_F(PatcherObjects, DefaultsAreKeptPerPatcherAndNeverOverrunTheCallersArray) {
    t_atom three[3];
    atom_setlong(three, 1);
    atom_setlong(three + 1, 2);
    atom_setlong(three + 2, 3);
    ASSERT_EQ(patcher_setdefault(patcher, gensym("k"), 3, three), MAX_ERR_NONE);
    t_atom room[2] = {};
    // Going in, ac is the room in the array; coming out, it is the full length of the default.
    // With 1 2 3 stored and room for two, ac becomes 3 and only 1 2 are copied, so a caller must
    // not loop to ac without checking its own room.
    long ac = 2;
    EXPECT_EQ(patcher_getdefault(patcher, gensym("k"), &ac, room), MAX_ERR_NONE);
    EXPECT_EQ(ac, 3);
    EXPECT_EQ(atom_getlong(room + 1), 2);
    EXPECT_EQ(patcher_removedefault(patcher, gensym("k")), MAX_ERR_NONE);
    // The earlier call left 3 here, which would claim more room than the array has.
    ac = 2;
    EXPECT_NE(patcher_getdefault(patcher, gensym("k"), &ac, room), MAX_ERR_NONE);
    EXPECT_NE(patcher_setdefault(nullptr, gensym("k"), 0, nullptr), MAX_ERR_NONE);
}

// What a maker is handed, and the object it answers.
std::vector<std::string> made_entries;
// The maker's latest object, kept for comparison only; the patcher it was added to frees it.
t_object *made_object = nullptr;

// Writes each dictionary entry as its key followed by its values, separated by spaces, then makes
// a cell whatever the text asks for. The list is cleared first, so it holds the latest call only.
t_object *recordingMaker(void *, t_object *p, t_dictionary *d) {
    made_entries.clear();
    long count = 0;
    t_symbol **keys = nullptr;
    dictionary_getkeys(d, &count, &keys);
    for (long i = 0; i < count; ++i) {
        long ac = 0;
        t_atom *av = nullptr;
        dictionary_getatoms(d, keys[i], &ac, &av);
        std::string entry = keys[i]->s_name;
        // Numbers are cut to whole ones, so a position of 3.0 4.0 is recorded as "3 4".
        for (long j = 0; j < ac; ++j)
            entry += av[j].a_type == A_SYM ? " " + std::string(av[j].a_w.w_sym->s_name)
                                           : " " + std::to_string(int(atom_getfloat(av + j)));
        made_entries.push_back(entry);
    }
    // The key array belongs to the caller and is given back here, after the last use of keys[i].
    dictionary_freekeys(d, count, keys);
    made_object = static_cast<t_object *>(cellNew(nullptr, 0, nullptr));
    maxhost_patcher_add(p, made_object, nullptr, "pcell", nullptr);
    return made_object;
}

TEST_F(PatcherObjects, BoxesFromCodeGoThroughTheMakerAndNeedOne) {
    EXPECT_EQ(newobject_fromboxtext(patcher, "pcell"), nullptr);
    EXPECT_FALSE(textsAt(MAXHOST_ERROR).empty()) << "no maker: said on the console";

    maxhost_set_box_maker(recordingMaker, nullptr);
    // The format expands to a maxclass, the text "pcell 7" and the position 3.0 4.0, which reach
    // the maker as three entries in that order. The maker returns the object, but the caller gets
    // its box.
    t_object *box = newobject_sprintf(
        patcher, "@maxclass newobj @text \"pcell %d\" @patching_position %.1f %.1f", 7, 3., 4.);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(jbox_get_object(box), made_object);
    const std::vector<std::string> expected = {"maxclass newobj", "text pcell 7",
                                               "patching_position 3 4"};
    EXPECT_EQ(made_entries, expected);
    EXPECT_EQ(jpatcher_get_dirty(patcher), 1);
    // Plain box text becomes a maxclass and a text entry, with no position.
    newobject_fromboxtext(patcher, "pcell 1 2");
    EXPECT_EQ(made_entries, (std::vector<std::string>{"maxclass newobj", "text pcell 1 2"}));
    // The maker outlasts the fixture's patcher, so it is removed here; the check at the top of
    // this test relies on there being none.
    maxhost_set_box_maker(nullptr, nullptr);
}

TEST(PatcherValues, ColoursRectanglesAndAtomsRoundTrip) {
    t_atom a[4];
    t_jrgba in{0.1, 0.2, 0.3, 0.4}, out{};
    jrgbatoatoms(&in, a);
    // Only the first three atoms are read, so the 0.4 stored as alpha is ignored and 1 is used
    // instead.
    atomstojrgba(3, a, &out);
    // An exact comparison works because atoms keep the number as a double; a trip through a float
    // would change 0.3.
    EXPECT_EQ(out.blue, 0.3);
    EXPECT_EQ(out.alpha, 1.); // three numbers: opaque
    t_dictionary *d = dictionary_new();
    t_rect r{1, 2, 3, 4}, back{};
    dictionary_appendtrect(d, gensym("r"), &r);
    EXPECT_EQ(dictionary_gettrect(d, gensym("r"), &back), MAX_ERR_NONE);
    EXPECT_EQ(back.height, 4.);
    t_jrgba def{0, 0, 0, 1};
    // out still holds a red of 0.1 from above, so reading 0 shows that the default was copied in.
    dictionary_getdefjrgba(d, gensym("missing"), &out, &def);
    EXPECT_EQ(out.red, 0.);
    t_atom obj;
    atom_setobj(&obj, d);
    // The object is handed over only if its class has the given name; otherwise the answer is
    // null.
    EXPECT_EQ(atom_getobjclass(&obj, gensym("dictionary")), d);
    EXPECT_EQ(atom_getobjclass(&obj, gensym("jpatcher")), nullptr);
    object_free(d);
}

} // namespace
