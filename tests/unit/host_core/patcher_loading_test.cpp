// Opening patcher files through the embedding program's opener (what fileload and its kin hand
// it, and the refusal with none), loadbangs held and let go, and the old calls that tell what
// an object is in a patcher: where a patch cannot reach.
#include "host_capture.h"
#include "jpatcher_api.h"
#include "vortamax/HostMethod.h"

#include <string>
#include <vector>

namespace {

struct Banged {
    t_object ob;
};

// Holds the objects in the order their loadbangs arrived, so a test can check the order as well as
// the count.
std::vector<t_object *> banged;

void bangedLoadbang(Banged *x) {
    banged.push_back(&x->ob);
}

// An object that holds two patchers of its own and answers them by index.
t_object *held_patchers[2] = {nullptr, nullptr};

// A null answer for an index outside 0 and 1 is what ends a walk through the subpatchers. The
// patchers come from a global shared by all objects of the class.
void *bangedSubpatcher(Banged *, long index, void *) {
    return index >= 0 && index < 2 ? held_patchers[index] : nullptr;
}

t_class *bangedClass() {
    static t_class *c = [] {
        t_class *k = class_new("lbanged", nullptr, nullptr, sizeof(Banged), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(bangedLoadbang), "loadbang", A_CANT, 0);
        class_addmethod(k, vortamax::HostMethod(bangedSubpatcher), "subpatcher", A_CANT, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

t_object *newBanged() {
    return static_cast<t_object *>(object_alloc(bangedClass()));
}

// What the opener was handed.
struct Opened {
    std::string path;
    std::string text;
    // Tells a null text, as when only a path is handed over, from a text that is empty.
    bool had_text = false;
    std::vector<std::string> args;
};
std::vector<Opened> opened;
t_object *opener_answer = nullptr;

// Copies all it is handed, because the test looks at it after the load has returned. Symbols are
// kept by name and other atoms as whole numbers, so seven and 8 become "seven" and "8".
t_object *recordingOpener(void *, const char *path, const char *text, long len, long ac,
                          const t_atom *av) {
    Opened o;
    o.path = path;
    o.had_text = text != nullptr;
    if (text)
        o.text.assign(text, static_cast<std::size_t>(len));
    for (long i = 0; i < ac; ++i)
        o.args.push_back(atom_gettype(av + i) == A_SYM ? atom_getsym(av + i)->s_name
                                                       : std::to_string(atom_getlong(av + i)));
    opened.push_back(o);
    return opener_answer;
}

class PatcherLoading : public HostCapture {
protected:
    void SetUp() override {
        HostCapture::SetUp();
        maxhost_patching_init();
        opened.clear();
        banged.clear();
        // Counted after the patching set-up, so that objects made there are not taken for
        // leftovers of the test.
        live_ = maxhost_live_object_count();
    }
    void TearDown() override {
        // The opener is kept by the host and would otherwise still be in place for the next test,
        // which may expect none.
        maxhost_set_patch_opener(nullptr, nullptr);
        EXPECT_EQ(maxhost_live_object_count(), live_) << "objects left behind";
        HostCapture::TearDown();
    }
    long live_ = 0;
};

TEST_F(PatcherLoading, WithNoOpenerEveryLoadIsRefusedOnTheConsole) {
    EXPECT_EQ(fileload("/tmp/a.maxpat", 0), nullptr);
    EXPECT_EQ(jpatcher_load("/tmp/a.maxpat", 0, 0, nullptr), nullptr);
    const char json[] = "{\"patcher\": {}}";
    // The length leaves out the closing null of the array, so the opener gets the JSON text alone.
    EXPECT_EQ(
        jpatcher_load_frombuffer(const_cast<char *>("a"), 0, json, sizeof json - 1, 0, nullptr),
        nullptr);
    // One line for each of the three refused loads.
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 3u);
}

TEST_F(PatcherLoading, TheOpenerIsHandedTheFileItsTextAndTheArguments) {
    maxhost_set_patch_opener(recordingOpener, nullptr);
    // The address only serves as a marker to compare with. It is not a real object and must not be
    // used as one, so opener_answer goes back to null at the end.
    opener_answer = reinterpret_cast<t_object *>(&opened); // any non-null answer comes back
    EXPECT_EQ(fileload("/tmp/a.maxpat", 0), opener_answer);
    t_atom av[2];
    atom_setsym(av, gensym("seven"));
    atom_setlong(av + 1, 8);
    intload("/tmp/b.maxpat", 0, nullptr, 2, av, 0);
    const char json[] = "{\"patcher\": {\"boxes\": []}}";
    jpatcher_load_frombuffer(const_cast<char *>("c.maxpat"), 0, json, sizeof json - 1, 0, nullptr);
    t_dictionary *d = dictionary_new();
    t_dictionary *inner = dictionary_new();
    dictionary_appendlong(inner, gensym("fileversion"), 1);
    // The outer dictionary takes over the inner one, so freeing d below frees both.
    dictionary_appenddictionary(d, gensym("patcher"), reinterpret_cast<t_object *>(inner));
    jpatcher_load_fromdictionary("d.maxpat", 0, reinterpret_cast<t_object *>(d), 0, nullptr);
    object_free(d);
    ASSERT_EQ(opened.size(), 4u);
    EXPECT_EQ(opened[0].path, "/tmp/a.maxpat");
    EXPECT_FALSE(opened[0].had_text);
    EXPECT_EQ(opened[1].args, (std::vector<std::string>{"seven", "8"}));
    EXPECT_EQ(opened[2].text, json);
    // The dictionary reaches the opener as JSON text without spaces, while the buffer above is
    // handed on exactly as given.
    EXPECT_EQ(opened[3].text, "{\"patcher\":{\"fileversion\":1}}");

    // Refused before the opener hears of it: a name space holding no boxes, no text, no name.
    opened.clear();
    EXPECT_EQ(jpatcher_load_namespace("/tmp/a.maxpat", 0, 0, nullptr, gensym("nobox")), nullptr);
    EXPECT_EQ(jpatcher_load_frombuffer(const_cast<char *>("e"), 0, json, 0, 0, nullptr), nullptr);
    EXPECT_EQ(fileload("", 0), nullptr);
    EXPECT_EQ(fileload("a.maxpat", 9999), nullptr) << "an unknown path id";
    EXPECT_EQ(stringload("no-such-patch-anywhere.maxpat"), nullptr);
    EXPECT_TRUE(opened.empty());
    // Each of the five refused calls writes one line, and the empty opened list shows that none
    // got as far as the opener.
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 5u);
    opener_answer = nullptr;
}

TEST_F(PatcherLoading, HeldLoadbangsGoWhenTheLastHoldIsLetGoSkippingTheFreed) {
    t_object *a = newBanged(), *b = newBanged(), *c = newBanged();
    maxhost_loadbang(a);
    EXPECT_EQ(banged, (std::vector<t_object *>{a})) << "not held: sent at once";
    banged.clear();
    // The holds are counted: two suspends need two resumes before anything is sent.
    loadbang_suspend();
    loadbang_suspend();
    maxhost_loadbang(b);
    maxhost_loadbang(c);
    // The waiting order is now b, c, a. Freeing c takes it out, which leaves b and then a when the
    // last hold goes.
    maxhost_loadbang(a);
    object_free(c);
    loadbang_resume();
    EXPECT_TRUE(banged.empty()) << "one hold is left";
    loadbang_resume();
    EXPECT_EQ(banged, (std::vector<t_object *>{b, a}));
    EXPECT_TRUE(textsAt(MAXHOST_ERROR).empty());
    loadbang_resume();
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 1u) << "a resume with no hold says so";
    object_free(a);
    object_free(b);
}

long countPatcher(void *p, ...);
std::vector<t_object *> visited;
// A nonzero answer stops patcher_eachdo. It is given on the second visit, so a third patcher must
// stay unvisited.
long countPatcher(void *p, ...) {
    visited.push_back(static_cast<t_object *>(p));
    return visited.size() == 2 ? 1 : 0;
}

TEST_F(PatcherLoading, EachdoVisitsThePatchersInNoBoxOldestFirstUntilAnswered) {
    t_object *one = maxhost_patcher_new(nullptr, "one", nullptr);
    t_object *owner = newBanged();
    // The owner has a box in one, and inner is made with that owner, so inner is not a top-level
    // patcher and the walk passes it by.
    maxhost_patcher_add(one, owner, nullptr, "lbanged", nullptr);
    t_object *inner = maxhost_patcher_new(owner, "inner", nullptr);
    t_object *two = maxhost_patcher_new(nullptr, "two", nullptr);
    t_object *three = maxhost_patcher_new(nullptr, "three", nullptr);
    visited.clear();
    patcher_eachdo(reinterpret_cast<t_intmethod>(countPatcher), nullptr);
    EXPECT_EQ(visited, (std::vector<t_object *>{one, two})) << "inner skipped, stopped at two";
    EXPECT_EQ(ispatcher(one), 1);
    EXPECT_EQ(ispatcher(owner), 0);
    object_free(inner);
    object_free(one);
    object_free(two);
    object_free(three);
}

TEST_F(PatcherLoading, SubpatchersComeFromTheObjectsMethodOrTheHostsOneAndMoveTheIndex) {
    t_object *top = maxhost_patcher_new(nullptr, "top", nullptr);
    t_object *plain = newBanged();
    maxhost_patcher_add(top, plain, nullptr, "lbanged", nullptr);
    // The host wraps the object in a box of its own. isnewex is true only for that box, not for
    // the object inside or for the patcher.
    t_object *box = maxhost_box_of(plain);
    EXPECT_EQ(isnewex(box), 1);
    EXPECT_EQ(isnewex(plain), 0) << "the object is not its box";
    EXPECT_EQ(isnewex(top), 0);

    held_patchers[0] = maxhost_patcher_new(nullptr, "h0", nullptr);
    held_patchers[1] = maxhost_patcher_new(nullptr, "h1", nullptr);
    long index = 0;
    std::vector<void *> seen;
    // Each call moves index on by itself: 0 gives h0, 1 gives h1, and at 2 the method answers
    // null, which ends the loop with index still at 2.
    while (void *p = object_subpatcher(plain, &index, nullptr))
        seen.push_back(p);
    EXPECT_EQ(seen, (std::vector<void *>{held_patchers[0], held_patchers[1]}));
    EXPECT_EQ(index, 2);
    index = 0;
    EXPECT_EQ(object_subpatcher(box, &index, nullptr), held_patchers[0]) << "its box stands for it";
    object_free(held_patchers[0]);
    object_free(held_patchers[1]);
    // The global would otherwise keep pointing at freed patchers, and bangedSubpatcher would go on
    // handing them out.
    held_patchers[0] = held_patchers[1] = nullptr;
    // Frees plain and its box along with the patcher, so plain is not freed by itself. TearDown's
    // count of live objects checks this.
    object_free(top);
}

} // namespace
