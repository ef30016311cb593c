// Dictionaries walked by entry, read by paths of keys, as text and with defaults, tied to
// objects, written to and read from JSON files, dumped, and locked across calls; hashtab
// entries handed out, stored over safely, printed, and the tables' lock.
#include "host_data_support.h"
#include "scratch_folder.h"
#include "test_class.h"

#include "ext_hashtab.h"
#include "ext_obstring.h"
#include "ext_path.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

class DictionaryEntries : public HostDataTest {
protected:
    // Runs once, before the suite's first test, not before each one.
    static void SetUpTestSuite() { test_class(); }
};

// Starting from a null pointer and size 0 lets atom_gettext allocate the text. It is copied into
// the string and freed here, so callers have nothing to release; a null result reads as "".
std::string text(long ac, t_atom *av) {
    char *t = nullptr;
    long size = 0;
    atom_gettext(ac, av, &size, &t, 0);
    std::string s = t ? t : "";
    sysmem_freeptr(t);
    return s;
}

// Builds five entries in a fixed order: name, size, list, empty, inner. Below inner lie deep and
// then leaf, which is 4. Each appended dictionary passes to its parent, so callers free only the
// outermost one.
t_dictionary *sample() {
    t_dictionary *d = dictionary_sprintf("@name %s @size %d @list 1 2 3 @empty", "lumo", 3);
    t_dictionary *inner = dictionary_new();
    t_dictionary *deep = dictionary_new();
    dictionary_appendlong(deep, gensym("leaf"), 4);
    dictionary_appenddictionary(inner, gensym("deep"), reinterpret_cast<t_object *>(deep));
    dictionary_appenddictionary(d, gensym("inner"), reinterpret_cast<t_object *>(inner));
    return d;
}

// Called by dictionary_funall for each entry, with out as the vector to fill. The entry is read
// twice on purpose: getvalues unfolds an array into its atoms, while getvalue gives the one atom
// stored. So list reads "1 2 3" and is still marked "(object)". The unfolded atoms are freed here.
void collect(t_dictionary_entry *e, void *out) {
    long ac = 0;
    t_atom *av = nullptr;
    dictionary_entry_getvalues(e, &ac, &av);
    t_atom one;
    dictionary_entry_getvalue(e, &one);
    auto *lines = static_cast<std::vector<std::string> *>(out);
    lines->push_back(std::string(dictionary_entry_getkey(e)->s_name) + "=" + text(ac, av) +
                     (atom_gettype(&one) == A_OBJ ? " (object)" : ""));
    sysmem_freeptr(av);
}

TEST_F(DictionaryEntries, SprintfAndFunallSeeEveryEntryInOrder) {
    t_dictionary *d = sample();
    std::vector<std::string> lines;
    dictionary_funall(d, vortamax::HostMethod(collect), &lines);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "name=lumo");
    EXPECT_EQ(lines[1], "size=3");
    EXPECT_EQ(lines[2], "list=1 2 3 (object)");
    EXPECT_EQ(lines[3], "empty= (object)");
    // Only the key is compared, which leaves open how a nested dictionary prints.
    EXPECT_EQ(lines[4].substr(0, 6), "inner=");
    // Text before the first key names none: said, and the keys after it still read.
    t_dictionary *loose = dictionary_sprintf("stray @k %.1f", 2.5);
    EXPECT_EQ(textsAt(2).size(), 1u);
    EXPECT_EQ(keys_of(loose), std::vector<std::string>({"k"}));
    object_free(loose);
    object_free(d);
}

TEST_F(DictionaryEntries, PathsOfKeysReachNestedEntries) {
    t_dictionary *d = sample();
    // Paths split at "::" and the walk stops at the first key that fails, which the reason names.
    // "name::leaf" fails at name because that entry exists but holds a symbol, just as a missing
    // key would. A last key that is missing gets a reason of its own, and an empty key quotes the
    // whole path.
    const struct {
        const char *path;
        t_max_err err;
        const char *atoms;
        const char *why;
    } cases[] = {
        {"inner::deep::leaf", MAX_ERR_NONE, "4", ""},
        {"list", MAX_ERR_NONE, "1 2 3", ""},
        {"inner::nothing::leaf", MAX_ERR_GENERIC, "", "no dictionary at: nothing"},
        {"name::leaf", MAX_ERR_GENERIC, "", "no dictionary at: name"},
        {"inner::deep::absent", MAX_ERR_GENERIC, "", "no such key: absent"},
        {"inner::::leaf", MAX_ERR_GENERIC, "", "empty key in path: inner::::leaf"},
    };
    for (const auto &c : cases) {
        long ac = 0;
        t_atom *av = nullptr;
        // Filled beforehand so that the two good paths prove that success empties the reason.
        char why[64] = "unset";
        EXPECT_EQ(dictionary_get_ex(d, gensym(c.path), &ac, &av, why), c.err) << c.path;
        EXPECT_STREQ(why, c.why) << c.path;
        // The atoms are looked at only after a success, and are not freed: they still belong to d.
        if (c.err == MAX_ERR_NONE) {
            EXPECT_EQ(text(ac, av), c.atoms) << c.path;
        }
    }
    object_free(d);
}

TEST_F(DictionaryEntries, StringsDefaultsAndObjects) {
    t_dictionary *d = dictionary_new();
    dictionary_appendstring(d, gensym("kept"), "two words");
    dictionary_appendobject(d, gensym("str"),
                            reinterpret_cast<t_object *>(string_new("a t_string")));
    dictionary_appendlong(d, gensym("n"), 7);
    const char *s = nullptr;
    EXPECT_EQ(dictionary_entryisstring(d, gensym("str")), 1);
    EXPECT_EQ(dictionary_entryisstring(d, gensym("kept")), 0); // kept as a symbol here
    // Both ways of keeping text read back alike, as a t_string object and as a symbol. A number is
    // not turned into text, so "n" gives an error.
    ASSERT_EQ(dictionary_getstring(d, gensym("str"), &s), MAX_ERR_NONE);
    EXPECT_STREQ(s, "a t_string");
    ASSERT_EQ(dictionary_getstring(d, gensym("kept"), &s), MAX_ERR_NONE);
    EXPECT_STREQ(s, "two words");
    EXPECT_EQ(dictionary_getstring(d, gensym("n"), &s), MAX_ERR_GENERIC);
    char fallback[] = "fallback";
    dictionary_getdefstring(d, gensym("absent"), &s, fallback);
    // This compares addresses, not characters: the default comes back as the very pointer passed
    // in, so it must outlive the use of s.
    EXPECT_EQ(s, fallback);

    long ac = 0;
    t_atom *av = nullptr;
    // With 1 the string object is given as a symbol, and its text is quoted because it holds a
    // space. With 0 the atom is the object itself.
    ASSERT_EQ(dictionary_getatoms_ext(d, gensym("str"), 1, &ac, &av), MAX_ERR_NONE);
    EXPECT_EQ(atom_gettype(av), A_SYM);
    EXPECT_EQ(text(ac, av), "\"a t_string\"");
    ASSERT_EQ(dictionary_getatoms_ext(d, gensym("str"), 0, &ac, &av), MAX_ERR_NONE);
    EXPECT_EQ(atom_gettype(av), A_OBJ);

    // Defaults: one atom, or an atom holding an atom array.
    t_atom one = longAtom(5);
    t_atom three[3] = {longAtom(1), longAtom(2), longAtom(3)};
    t_atomarray *array = atomarray_new(3, three);
    t_atom arrayAtom = objAtom(array);
    // A present key wins over the default: absent gives 5, while n gives its own 7. Neither result
    // is freed, unlike the one from dictionary_copydefatoms below.
    ASSERT_EQ(dictionary_getdefatoms(d, gensym("absent"), &ac, &av, &one), MAX_ERR_NONE);
    EXPECT_EQ(text(ac, av), "5");
    ASSERT_EQ(dictionary_getdefatoms(d, gensym("n"), &ac, &av, &one), MAX_ERR_NONE);
    EXPECT_EQ(text(ac, av), "7");
    // The default is a single atom, yet three come back, because the array it holds is unfolded.
    // The copy is freed here and the array separately, since it stays the test's own.
    ASSERT_EQ(dictionary_copydefatoms(d, gensym("absent"), &ac, &av, &arrayAtom), MAX_ERR_NONE);
    EXPECT_EQ(text(ac, av), "1 2 3");
    EXPECT_NE(av, three);
    sysmem_freeptr(av);
    object_free(array);

    // Held by reference: freeing the dictionary leaves the object alive.
    t_dictionary *other = dictionary_new();
    dictionary_appendobject_flags(d, gensym("ref"), reinterpret_cast<t_object *>(other),
                                  OBJ_FLAG_REF);
    t_binbuf *b = binbuf_new();
    EXPECT_EQ(dictionary_appendbinbuf(d, gensym("bb"), b), MAX_ERR_NONE);
    // A dictionary is refused where a binbuf is asked for, so "bad" does not take hold of other.
    EXPECT_NE(dictionary_appendbinbuf(d, gensym("bad"), other), MAX_ERR_NONE);
    object_free(d); // frees the string and the binbuf, not other
    // Reads other after d is gone; had the reference flag been ignored, this would touch freed
    // memory.
    EXPECT_EQ(dictionary_getentrycount(other), 0);
    object_free(other);
}

TEST_F(DictionaryEntries, FilesHoldTheDictionaryAndDumpListsIt) {
    ScratchFolder scratch("dictionary-files");
    ASSERT_TRUE(scratch.made());
    short dir = 0;
    char file[MAX_FILENAME_CHARS];
    // The trailing slash makes the path name the folder itself, and dir is then what the reads and
    // writes use. The name part in file is not needed.
    ASSERT_EQ(path_frompathname((scratch.path() + "/").c_str(), &dir, file), 0);
    t_dictionary *d = sample();
    ASSERT_EQ(dictionary_write(d, "sample.json", dir), MAX_ERR_NONE);
    t_dictionary *back = nullptr;
    ASSERT_EQ(dictionary_read("sample.json", dir, &back), MAX_ERR_NONE);
    ASSERT_NE(back, nullptr);
    // Compares the order of the keys too, so the file has to keep it.
    EXPECT_EQ(keys_of(back), keys_of(d));
    // Starts at 0, so reading 4 shows that both nested dictionaries and the number survived the
    // file.
    t_atom_long leaf = 0;
    t_object *inner = nullptr, *deep = nullptr;
    dictionary_getdictionary(back, gensym("inner"), &inner);
    dictionary_getdictionary(reinterpret_cast<t_dictionary *>(inner), gensym("deep"), &deep);
    dictionary_getlong(reinterpret_cast<t_dictionary *>(deep), gensym("leaf"), &leaf);
    EXPECT_EQ(leaf, 4);

    lines.clear();
    // The 1 makes the dump go down into nested dictionaries, indented two spaces a level. With 0,
    // as below, each is a single line ending in "(dictionary)".
    dictionary_dump(back, 1, 0);
    EXPECT_EQ(allTexts(),
              std::vector<std::string>({"name: lumo", "size: 3", "list: 1 2 3",
                                        "empty: ", "inner:", "  deep:", "    leaf: 4"}));
    lines.clear();
    dictionary_dump(back, 0, 0);
    EXPECT_EQ(allTexts().back(), "inner: (dictionary)");
    object_free(back);

    // Not JSON, or no file: an error said, no dictionary made.
    std::ofstream(scratch / "bad.json") << "{ not json";
    lines.clear();
    // A marker that is not null, and is never followed: the failed read has to overwrite it with
    // null.
    back = reinterpret_cast<t_dictionary *>(1);
    EXPECT_NE(dictionary_read("bad.json", dir, &back), MAX_ERR_NONE);
    EXPECT_EQ(back, nullptr);
    EXPECT_NE(dictionary_read("none.json", dir, &back), MAX_ERR_NONE);
    // One message for each of the two failed reads, counted from the clear above.
    EXPECT_EQ(textsAt(2).size(), 2u);
    object_free(d);
}

TEST_F(DictionaryEntries, ATransactionKeepsOtherThreadsOut) {
    t_dictionary *d = dictionary_new();
    ASSERT_EQ(dictionary_transaction_lock(d), MAX_ERR_NONE);
    // The lock counts its holder's calls, so two locks need two unlocks before another thread gets
    // in.
    ASSERT_EQ(dictionary_transaction_lock(d), MAX_ERR_NONE); // again from the holder
    std::atomic<bool> entered{false};
    // Made before the thread: gensym is not safe here from two threads at once.
    t_symbol *first = gensym("first"), *second = gensym("second");
    std::thread other([&] {
        // The refused unlock must leave the holder's count alone; otherwise the check after the
        // first unlock below could fail.
        EXPECT_NE(dictionary_transaction_unlock(d), MAX_ERR_NONE); // not the holder
        dictionary_transaction_lock(d);
        entered = true;
        dictionary_appendlong(d, second, 2);
        dictionary_transaction_unlock(d);
    });
    // The other thread waits on the lock: a short sleep gives it the chance to get in wrongly.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The flag is set only once the other thread has the lock, so it must still be false here. It
    // is atomic because two threads use it.
    EXPECT_FALSE(entered);
    dictionary_appendlong(d, first, 1);
    dictionary_transaction_unlock(d);
    EXPECT_FALSE(entered); // held once more
    dictionary_transaction_unlock(d);
    // The thread holds d and the locals by reference, so it has to finish before they are read
    // again or freed.
    other.join();
    // This order shows that the second append waited until the lock was fully released.
    EXPECT_EQ(keys_of(d), std::vector<std::string>({"first", "second"}));
    // Nobody holds the lock any more, so one unlock too many is an error.
    EXPECT_NE(dictionary_transaction_unlock(d), MAX_ERR_NONE);
    object_free(d);
}

TEST_F(DictionaryEntries, AttributesGoIntoEntriesAndBack) {
    TestObject *x = new_test_object();
    x->level = 12;
    t_dictionary *d = dictionary_new();
    // The entry's key and the attribute's name are given separately, so level can be kept under
    // "saved".
    ASSERT_EQ(dictionary_appendattribute(d, gensym("saved"), gensym("level"), &x->ob),
              MAX_ERR_NONE);
    t_atom_long saved = 0;
    dictionary_getlong(d, gensym("saved"), &saved);
    EXPECT_EQ(saved, 12);
    // Appending to a key already there replaces its value, 12 becoming 40, and
    // dictionary_getattribute then writes that into the object.
    dictionary_appendlong(d, gensym("saved"), 40);
    ASSERT_EQ(dictionary_getattribute(d, gensym("saved"), gensym("level"), &x->ob), MAX_ERR_NONE);
    EXPECT_EQ(x->level, 40);
    EXPECT_NE(dictionary_getattribute(d, gensym("absent"), gensym("level"), &x->ob), MAX_ERR_NONE);
    // A missing entry leaves the attribute as it was.
    EXPECT_EQ(x->level, 40);
    object_free(d);
    object_free(x);
}

TEST_F(DictionaryEntries, HashtabEntriesAreHandedOutAndStoredOverSafely) {
    t_hashtab *table = hashtab_new(0);
    t_dictionary *held = dictionary_new();
    t_dictionary *other = dictionary_new();
    hashtab_store(table, gensym("d"), reinterpret_cast<t_object *>(held));
    t_hashtab_entry *entry = nullptr;
    ASSERT_EQ(hashtab_lookupentry(table, gensym("d"), &entry), MAX_ERR_NONE);
    EXPECT_EQ(entry->key, gensym("d"));
    EXPECT_EQ(entry->value, reinterpret_cast<t_object *>(held));
    EXPECT_EQ(entry->parent, table);
    // A lookup that fails also sets the entry to null, so the one found earlier does not linger in
    // the variable.
    EXPECT_EQ(hashtab_lookupentry(table, gensym("none"), &entry), MAX_ERR_GENERIC);
    EXPECT_EQ(entry, nullptr);

    hashtab_store_safe(table, gensym("d"), reinterpret_cast<t_object *>(other)); // held survives
    EXPECT_EQ(dictionary_getentrycount(held), 0);
    lines.clear();
    hashtab_print(table);
    // A heading and then one line for each entry, so two lines for a table of one. Only the first
    // 18 characters of the heading are compared, up to the end of "entries".
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text.substr(0, 18), "hashtab: 1 entries");
    EXPECT_EQ(lines[1].text, "  d (flags 0)");
    hashtab_readonly(table, 1);
    hashtab_storelong(table, gensym("n"), 3);
    // The store after hashtab_readonly still goes in, taking the size from 1 to 2.
    EXPECT_EQ(hashtab_getsize(table), 2);
    object_free(table); // frees other
    object_free(held);

    // The lock keeps a shared table whole while threads store into it.
    t_hashtab *shared = hashtab_new(0);
    std::vector<t_symbol *> keys; // made here: gensym is not safe from two threads at once
    for (int i = 0; i < 800; ++i)
        keys.push_back(gensym(("k" + std::to_string(i)).c_str()));
    std::vector<std::thread> threads;
    // Each thread stores 200 keys of its own, from t * 200 on: thread 3 takes k600 to k799. No key
    // is stored twice, so any total below 800 would mean a lost store. The loop variable is
    // captured by value because it changes while the threads run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([shared, t, &keys] {
            for (int i = 0; i < 200; ++i)
                hashtab_storelong(shared, keys[static_cast<size_t>(t * 200 + i)], i);
        });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(hashtab_getsize(shared), 800);
    object_free(shared);

    t_hashtab_entry *loose = hashtab_entry_new(gensym("k"), nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->key, gensym("k"));
    // An entry made on its own belongs to no table, so the test frees it, and with this call, not
    // object_free.
    hashtab_entry_free(loose);
}

} // namespace
