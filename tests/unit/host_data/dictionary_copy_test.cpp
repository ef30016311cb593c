// Entries copied between dictionaries, read with defaults, taken out without being freed.
#include "host_data_support.h"

#include "ext_dictobj.h"
#include "ext_obex.h"

#include <functional>
#include <string>

namespace {

using DictionaryCopy = HostDataTest;

// A failed parse is only an EXPECT, so it reports the parser's reason and the test goes on with
// whatever d holds. The caller owns the result and releases it with object_free.
t_dictionary *fromText(const char *text) {
    t_dictionary *d = nullptr;
    char why[256];
    EXPECT_EQ(dictobj_dictionaryfromstring(&d, text, 1, why), MAX_ERR_NONE) << why;
    return d;
}

// Writes entries in key order, so the expected strings pin the order as well as the values. Values
// go through atom_getlong and a list's atoms run together with no separator, so this suits only
// entries holding one integer or a dictionary: {"a": 1, "n": {"p": 1}} gives "a:1 n:{p:1}".
std::string jsonOf(t_dictionary *d) {
    // dictobj_jsonfromstring reads the syntax; the dictionary's own text comes from its keys.
    long n = 0;
    t_symbol **keys = nullptr;
    std::string out;
    dictionary_getkeys(d, &n, &keys);
    for (long i = 0; i < n; ++i) {
        long ac = 0;
        t_atom *av = nullptr;
        out += std::string(i ? " " : "") + keys[i]->s_name + ":";
        if (dictionary_entryisdictionary(d, keys[i])) {
            t_object *inner = nullptr;
            dictionary_getdictionary(d, keys[i], &inner);
            out += "{" + jsonOf(reinterpret_cast<t_dictionary *>(inner)) + "}";
            continue;
        }
        dictionary_getatoms(d, keys[i], &ac, &av);
        for (long j = 0; j < ac; ++j)
            out += std::to_string(atom_getlong(&av[j]));
    }
    dictionary_freekeys(d, n, keys);
    return out;
}

TEST_F(DictionaryCopy, EachCopyTakesTheEntriesItSays) {
    struct Case {
        const char *what;
        std::function<t_max_err(t_dictionary *src, t_dictionary *dst)> copy;
        const char *expected;
    };
    // The null ends the list. Neither dictionary has "z", so this also shows that a chosen key
    // absent from src is passed over without an error.
    static t_symbol *chosen[] = {gensym("b"), gensym("z"), nullptr};
    // Keys already in dst keep their places and a new one goes last, hence b at the end. "all"
    // replaces the whole of n, while "merged" goes inside it and keeps q beside p.
    // dictionary_copyunique takes the destination first, so its lambda swaps the arguments.
    const Case cases[] = {
        {"all", dictionary_copy_to_existing, "a:1 n:{p:1} c:9 b:2"},
        {"merged", dictionary_merge_to_existing, "a:1 n:{q:7 p:1} c:9 b:2"},
        {"shared keys", dictionary_copy_nonunique_to_existing, "a:1 n:{p:1} c:9"},
        {"unique keys",
         [](t_dictionary *src, t_dictionary *dst) { return dictionary_copyunique(dst, src); },
         "a:5 n:{q:7} c:9 b:2"},
        {"chosen keys",
         [](t_dictionary *src, t_dictionary *dst) {
             return dictionary_copyentries(src, dst, chosen);
         },
         "a:5 n:{q:7} c:9 b:2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Both are parsed afresh for each case, since a copy changes dst.
        t_dictionary *src = fromText(R"({"a": 1, "b": 2, "n": {"p": 1}})");
        t_dictionary *dst = fromText(R"({"a": 5, "n": {"q": 7}, "c": 9})");
        EXPECT_EQ(c.copy(src, dst), MAX_ERR_NONE);
        EXPECT_EQ(jsonOf(dst), c.expected);
        object_free(src); // dst holds copies, not src's objects
        EXPECT_EQ(jsonOf(dst), c.expected);
        object_free(dst);
    }
}

TEST_F(DictionaryCopy, DefaultsKindsAndChucking) {
    t_dictionary *d = fromText(R"({"n": 3, "s": "word", "list": [1, 2], "inner": {}})");
    t_atom_long n = 0;
    double f = 0;
    t_symbol *s = nullptr;
    dictionary_getdeflong(d, gensym("n"), &n, 8);
    EXPECT_EQ(n, 3);
    dictionary_getdeflong(d, gensym("s"), &n, 8); // a symbol is no number: the default
    EXPECT_EQ(n, 8);
    dictionary_getdeffloat(d, gensym("absent"), &f, 0.5);
    EXPECT_EQ(f, 0.5);
    dictionary_getdefsym(d, gensym("s"), &s, gensym("other"));
    EXPECT_EQ(s, gensym("word"));
    EXPECT_EQ(dictionary_entryisatomarray(d, gensym("list")), 1);
    EXPECT_EQ(dictionary_entryisatomarray(d, gensym("n")), 0);
    EXPECT_EQ(dictionary_entryisdictionary(d, gensym("inner")), 1);
    long ac = 0;
    t_atom *av = nullptr;
    // The atoms are the caller's own here and need sysmem_freeptr, unlike those jsonOf gets from
    // dictionary_getatoms.
    ASSERT_EQ(dictionary_copyatoms(d, gensym("list"), &ac, &av), MAX_ERR_NONE);
    ASSERT_EQ(ac, 2);
    EXPECT_EQ(atom_getlong(&av[1]), 2);
    sysmem_freeptr(av);

    t_object *inner = nullptr;
    // The pointer has to be fetched before the entry is chucked: afterwards d no longer leads to
    // the object, and the test must free it itself.
    ASSERT_EQ(dictionary_getdictionary(d, gensym("inner"), &inner), MAX_ERR_NONE);
    ASSERT_EQ(dictionary_chuckentry(d, gensym("inner")), MAX_ERR_NONE);
    EXPECT_FALSE(dictionary_hasentry(d, gensym("inner")));
    object_free(d);
    object_free(inner); // still alive: chucked, not freed
}

} // namespace
