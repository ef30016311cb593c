// The state dictionary: its layout, "dumpdict" through the dump outlet, and applying a
// dictionary back ("dictionary NAME", the box dictionary at creation).
#include "holder_class.h"

#include <map>

namespace {

// A dictionary's content as text, one "key=value" per entry in key order: scalars as
// l:<long>, f:<double, full precision>, s:<symbol>; atom arrays as [..] of the same.
std::string AtomText(const t_atom &a) {
    std::ostringstream out;
    // 17 digits tell any two doubles apart: 0.1 prints as 0.10000000000000001, but 0.1 rounded to
    // single precision as 0.10000000149011612. The layout tests depend on this difference.
    out.precision(17);
    switch (a.a_type) {
    case A_LONG: out << "l:" << a.a_w.w_long; break;
    case A_FLOAT: out << "f:" << a.a_w.w_float; break;
    case A_SYM: out << "s:" << a.a_w.w_sym->s_name; break;
    case A_OBJ:
        // The host call takes a non-const atom, hence the cast. An object that is no atom array is
        // printed only as "obj".
        if (atomisatomarray(const_cast<t_atom *>(&a))) {
            long ac = 0;
            t_atom *av = nullptr;
            atomarray_getatoms(reinterpret_cast<t_atomarray *>(a.a_w.w_obj), &ac, &av);
            out << "[";
            // Each element goes through AtomText again, so the longs 1 and 2 give "[l:1 l:2]", and
            // an array within an array is bracketed in turn.
            for (long i = 0; i < ac; ++i)
                out << (i ? " " : "") << AtomText(av[i]);
            out << "]";
        } else {
            out << "obj";
        }
        break;
    default: out << "?";
    }
    return out.str();
}

// Entries appear in the order in which dictionary_getkeys lists them, with no sorting here, so a
// test can check the order of a dump. An empty dictionary gives an empty text, while a failed
// listing gives "<no keys>" and cannot be mistaken for it.
std::string Describe(t_dictionary *d) {
    long n = 0;
    t_symbol **keys = nullptr;
    if (dictionary_getkeys(d, &n, &keys) != MAX_ERR_NONE)
        return "<no keys>";
    std::string text;
    for (long i = 0; i < n; ++i) {
        t_atom a;
        dictionary_getatom(d, keys[i], &a);
        text += (i ? " " : "") + std::string(keys[i]->s_name) + "=" + AtomText(a);
    }
    // The key list is released only after the loop has read the last name from it.
    dictionary_freekeys(d, n, keys);
    return text;
}

// Uses the same precision as AtomText, so expected texts match its output digit for digit.
std::string FloatText(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

// Sends messages to one Holder through the host and checks what comes back: sent has the content
// of dictionaries leaving an outlet, messages the raw outlet messages, and lines the posted texts.
// A dictionary is turned into text while it is being sent, because a dumped one is released right
// afterwards and could not be read later. Tests that look at several dumps clear sent and lines in
// between.
class DictionaryState : public StateTest {
protected:
    Holder *x = nullptr;
    std::vector<std::string> sent; // the dictionaries that left an outlet, as Describe gives them

    void SetUp() override {
        StateTest::SetUp();
        x = NewHolder();
    }
    void TearDown() override {
        // The object goes before the base class tears down, the reverse of the order in SetUp.
        object_free(x);
        StateTest::TearDown();
    }
    void onDictionarySent(t_dictionary *d) override { sent.push_back(Describe(d)); }

    // An empty list asks for the whole state, otherwise each argument names an attribute. The list
    // is taken by value because the host wants a pointer to atoms it may change.
    void DumpDict(std::vector<t_atom> args) {
        maxhost_send(&x->ob, 0, gensym("dumpdict"), static_cast<long>(args.size()), args.data());
    }
};

// The full state: storable attributes only, alphabetical, scalars for one value (a float
// rounded to single precision), atom arrays for several (floats kept as they are).
TEST_F(DictionaryState, FullStateHasTheStoredLayout) {
    FillHolder(x);
    t_dictionary *d = vortamax::AddAttributesToDictionary(&x->ob);
    ASSERT_NE(d, nullptr);
    // The single gain comes out rounded, as 0.10000000149011612, while the same 0.1 inside weights
    // keeps its full precision.
    EXPECT_EQ(Describe(d), "count=l:-3 gain=f:" + FloatText(static_cast<float>(0.1)) +
                               " name=s:lead \"vox\" ratio=f:0.5 values=[l:1 l:2 l:3] weights=[f:" +
                               FloatText(0.1) + " f:2] words=[s:a s:b]");
    // The dictionary returned is the caller's to free.
    object_free(d);
    EXPECT_TRUE(lines.empty());
}

TEST_F(DictionaryState, EmptyListAttributeHasNoEntry) {
    FillHolder(x);
    Set(x, "values", {});
    DumpDict({symAtom("values"), symAtom("count")});
    ASSERT_EQ(sent.size(), 1u);
    // The emptied attribute was asked for by name, yet it leaves neither an entry nor a message;
    // the name after it is still handled.
    EXPECT_EQ(sent[0], "count=l:-3");
    EXPECT_TRUE(lines.empty());
}

TEST_F(DictionaryState, DumpdictSendsARegisteredDictionaryThatIsGoneAfterwards) {
    FillHolder(x);
    DumpDict({});
    ASSERT_EQ(messages.size(), 1u);
    const CapturedMessage &m = messages[0];
    EXPECT_EQ(m.owner, &x->ob);
    EXPECT_EQ(m.outlet, 0); // the dump outlet is the holder's only outlet
    EXPECT_EQ(m.selector, "dictionary");
    ASSERT_EQ(m.atoms.size(), 1u);
    // The message carries the dictionary's name, not the object, so a receiver has to look it up
    // while the send is going on.
    ASSERT_EQ(m.atoms[0].a_type, A_SYM);
    ASSERT_EQ(sent.size(), 1u);
    // Only the first entry is compared, and "count=l:-3" is exactly 10 characters long.
    EXPECT_EQ(sent[0].substr(0, 10), "count=l:-3");
    // Released after the send: the name no longer finds anything.
    EXPECT_EQ(dictobj_findregistered_retain(m.atoms[0].a_w.w_sym), nullptr);
}

TEST_F(DictionaryState, RepeatedDumpsDoNotGrowTheHost) {
    FillHolder(x);
    // One round of all three kinds of dump runs before counting, so objects that are created once
    // and kept are not taken for growth. The kinds are a full dump, one with an unknown name and
    // one that is refused.
    DumpDict({});
    DumpDict({symAtom("count"), symAtom("nosuch")});
    DumpDict({symAtom("count"), longAtom(3)});
    const long before = maxhost_live_object_count();
    for (int i = 0; i < 5; ++i) {
        DumpDict({});
        DumpDict({symAtom("count"), symAtom("nosuch")});
        DumpDict({symAtom("count"), longAtom(3)});
    }
    EXPECT_EQ(maxhost_live_object_count(), before);
}

// Named attributes are taken in the message's order and are not filtered.
TEST_F(DictionaryState, DumpdictWithNames) {
    struct Case {
        std::vector<t_atom> args;
        std::string dictionary;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {{symAtom("ratio"), symAtom("count")}, "ratio=f:0.5 count=l:-3", {}},
        {{symAtom("count"), symAtom("nosuch")}, "count=l:-3", {"no attribute nosuch"}},
        {{symAtom("secret"), symAtom("weights")},
         "secret=s:hidden weights=[f:" + FloatText(0.1) + " f:2]",
         {}},
        {{symAtom("nosuch")}, "", {"no attribute nosuch"}},
    };
    FillHolder(x);
    for (const Case &c : cases) {
        // The same holder serves all cases, so what the previous one left has to be cleared.
        sent.clear();
        lines.clear();
        DumpDict(c.args);
        // A dictionary goes out in each case, even when no name was found: the last case sends an
        // empty one along with its error.
        ASSERT_EQ(sent.size(), 1u) << c.dictionary;
        EXPECT_EQ(sent[0], c.dictionary);
        EXPECT_EQ(textsAt(MAXHOST_ERROR), c.errors);
    }
}

TEST_F(DictionaryState, DumpdictRefusesANonSymbolArgument) {
    FillHolder(x);
    DumpDict({symAtom("count"), longAtom(3)});
    // One bad argument stops the whole dump, although the name before it is valid.
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(textsAt(MAXHOST_ERROR),
              std::vector<std::string>{"invalid message : dumpdict count 3 "});
}

TEST_F(DictionaryState, ValuesThatCannotBeStoredAreReported) {
    t_atom object;
    // Any object would do here; the holder itself is at hand, and an object pointer is a value the
    // dictionary cannot store.
    atom_setobj(&object, x);
    Set(x, "thing", {object});
    DumpDict({symAtom("thing"), symAtom("broken"), symAtom("count")});
    ASSERT_EQ(sent.size(), 1u);
    // Both failing attributes are skipped and the name after them is still stored. The holder was
    // not filled in this test, so count is 0.
    EXPECT_EQ(sent[0], "count=l:0");
    EXPECT_EQ(textsAt(MAXHOST_WARN),
              std::vector<std::string>{"unknown atom type in AppendAttributeToDictionary"});
    EXPECT_EQ(
        textsAt(MAXHOST_BUG),
        std::vector<std::string>{
            "AppendAttributeToDictionary : MAX_ERR_GENERIC in object_attr_getvalueof (broken)"});
}

TEST_F(DictionaryState, NoDumpOutletSendsNothing) {
    Holder *bare = NewHolder(false);
    maxhost_send(&bare->ob, 0, gensym("dumpdict"), 0, nullptr);
    EXPECT_TRUE(messages.empty());
    // The single message is expected to post the same error twice.
    EXPECT_EQ(textsAt(MAXHOST_ERROR),
              (std::vector<std::string>{"no dump outlet", "no dump outlet"}));
    object_free(bare);
}

TEST_F(DictionaryState, NullDictionaryIsReported) {
    vortamax::dump_dictionary(&x->ob, nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(textsAt(MAXHOST_ERROR), std::vector<std::string>{"couldnt create dictionary"});
    // Cleared so that the last check covers just the next two calls, which accept a missing
    // dictionary silently, unlike dump_dictionary.
    lines.clear();
    vortamax::AppendAttributeToDictionary(&x->ob, nullptr, gensym("count"));
    EXPECT_FALSE(vortamax::parse_dictionary(&x->ob, nullptr));
    EXPECT_TRUE(lines.empty());
}

// "dumpdict" on one object, its dump outlet corded to another: the second receives
// "dictionary NAME" and takes every entry during the send.
TEST_F(DictionaryState, RoundTripThroughACord) {
    Holder *copy = NewHolder();
    ASSERT_EQ(maxhost_connect(&x->ob, 0, &copy->ob, 0), MAX_ERR_NONE);
    FillHolder(x);
    DumpDict({});
    // The message reads lines[0] only when the expectation fails, and then there is at least one
    // line.
    EXPECT_TRUE(lines.empty()) << lines[0].text;
    EXPECT_EQ(copy->count, -3);
    // A single float travels rounded to single precision, so the copy does not get the exact 0.1
    // back; weights, sent as an array, does.
    EXPECT_EQ(copy->gain, static_cast<double>(static_cast<float>(0.1)));
    EXPECT_EQ(copy->ratio, 0.5f);
    EXPECT_EQ(copy->name, gensym("lead \"vox\""));
    ASSERT_EQ(copy->valuesCount, 3);
    EXPECT_EQ(copy->values[2], 3);
    ASSERT_EQ(copy->weightsCount, 2);
    EXPECT_EQ(copy->weights[0], 0.1);
    ASSERT_EQ(copy->wordsCount, 2);
    EXPECT_EQ(copy->words[1], gensym("b"));
    EXPECT_EQ(copy->secret, nullptr); // not part of the state
    object_free(copy);
}

TEST_F(DictionaryState, ReaddictAppliesANamedDictionary) {
    t_dictionary *d = dictionary_new();
    dictionary_appendsym(d, gensym("name"), gensym("speaker"));
    dictionary_appendlong(d, gensym("nosuch"), 4);
    t_atom values[2] = {longAtom(7), longAtom(8)};
    dictionary_appendatoms(d, gensym("values"), 2, values);
    t_symbol *name = gensym("vmstate.readdict");
    dictobj_register(d, &name);
    // Only the name is sent, so the dictionary must be registered before this. The unknown key
    // stands between two valid ones, which shows that it does not end the parsing.
    maxhost_send(&x->ob, 0, gensym("dictionary"), 1,
                 std::vector<t_atom>{symAtom(name->s_name)}.data());
    EXPECT_EQ(x->name, gensym("speaker"));
    ASSERT_EQ(x->valuesCount, 2);
    EXPECT_EQ(x->values[1], 8);
    EXPECT_TRUE(lines.empty()); // the key that names no attribute is ignored silently
    object_free(d);
}

TEST_F(DictionaryState, ReaddictOfAnUnknownName) {
    maxhost_send(&x->ob, 0, gensym("dictionary"), 1,
                 std::vector<t_atom>{symAtom("vmstate.nowhere")}.data());
    EXPECT_EQ(textsAt(MAXHOST_ERROR),
              std::vector<std::string>{"unable to reference dictionary named vmstate.nowhere"});
}

TEST_F(DictionaryState, KeysThatCannotBeListedAreReported) {
    t_dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("count"), 5);
    t_symbol *name = gensym("vmstate.unlistable");
    dictobj_register(d, &name);
    maxhost_fail_allocation_after(1); // the key list is the next host allocation
    vortamax::readdict(&x->ob, name);
    // Switched off directly after the call, so that the failure stays confined to readdict.
    maxhost_fail_allocation_after(0);
    EXPECT_EQ(x->count, 0);
    // Two errors are expected: the first gives the cause, the second names the dictionary. The
    // stored 5 never reaches count.
    EXPECT_EQ(textsAt(MAXHOST_ERROR),
              (std::vector<std::string>{"couldnt get dict key : MAX_ERR_OUT_OF_MEM",
                                        "error parsing dictionary named vmstate.unlistable"}));
    object_free(d);
}

TEST_F(DictionaryState, CreationDictionary) {
    t_dictionary *d = dictionary_new();
    dictionary_appendlong(d, gensym("count"), 9);
    dictionary_appendsym(d, gensym("name"), gensym("box"));
    // The dictionary stands behind an ordinary number, so the search has to pass over arguments
    // that are no dictionaries.
    t_atom args[2] = {longAtom(1), {}};
    atom_setobj(&args[1], d);
    EXPECT_TRUE(vortamax::dictionary_process_all(&x->ob, 2, args, true));
    EXPECT_EQ(x->count, 9);
    EXPECT_EQ(x->name, gensym("box"));
    object_free(d);

    // With a count of 1 only the number is seen, so no dictionary is found. The second atom still
    // points to the freed dictionary, and the count keeps it from being read.
    EXPECT_FALSE(vortamax::dictionary_process_all(&x->ob, 1, args, true));
    EXPECT_EQ(textsAt(MAXHOST_BUG), std::vector<std::string>{"couldnt process dictionnary"});
}

} // namespace
