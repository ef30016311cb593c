// Sorting symbol arrays and making fresh symbols.
#include "host_data_support.h"

#include "ext_dictobj.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Symbols = HostDataTest;

TEST_F(Symbols, SortIsByteWise) {
    const char *names[] = {"b", "\xc3\xa9t\xc3\xa9", "ab", "B", "_x", "", "a", "Z9"};
    std::vector<t_symbol *> syms;
    for (const char *n : names)
        syms.push_back(gensym(n));
    ASSERT_EQ(symbolarray_sort(static_cast<long>(syms.size()), syms.data()), MAX_ERR_NONE);
    std::vector<std::string> sorted;
    for (t_symbol *s : syms)
        sorted.push_back(s->s_name);
    EXPECT_EQ(sorted,
              (std::vector<std::string>{"", "B", "Z9", "_x", "a", "ab", "b", "\xc3\xa9t\xc3\xa9"}));
    EXPECT_EQ(symbolarray_sort(0, nullptr), MAX_ERR_NONE);
}

// The name symbol_unique would try after s ("u000000041" -> "u000000042").
t_symbol *following(t_symbol *s) {
    char text[32];
    std::snprintf(text, sizeof text, "u%09lu", std::strtoul(s->s_name + 1, nullptr, 10) + 1);
    return gensym(text);
}

TEST_F(Symbols, UniqueNamesAreFreshAndSkipNamesInUse) {
    t_symbol *first = symbol_unique();
    ASSERT_EQ(std::strlen(first->s_name), 10u);
    EXPECT_EQ(first->s_name[0], 'u');
    EXPECT_EQ(first->s_thing, nullptr);

    // A name bound to something, and a name a dictionary was registered under, are skipped.
    t_symbol *bound = following(first);
    t_dictionary *d = dictionary_new();
    bound->s_thing = obj(d);
    t_symbol *registered = following(bound);
    t_symbol *asked = registered;
    dictobj_register(d, &asked);
    ASSERT_EQ(asked, registered);

    t_symbol *next = symbol_unique();
    EXPECT_NE(next, first);
    EXPECT_NE(next, bound);
    EXPECT_NE(next, registered);
    EXPECT_EQ(next, following(registered));

    bound->s_thing = nullptr;
    dictobj_unregister(d);
    object_free(d);
}

// Symbols live for the whole process, so names whose dictionary has gone are handed out again
// instead of a new symbol per dictionary; a name still registered never is.
TEST_F(Symbols, UniqueNamesComeBackOnceTheirDictionaryHasGone) {
    t_dictionary *kept = dictionary_new();
    t_symbol *keptName = nullptr;
    dictobj_register(kept, &keptName);
    t_dictionary *dropped = dictionary_new();
    t_symbol *droppedName = nullptr;
    dictobj_register(dropped, &droppedName);
    ASSERT_NE(keptName, droppedName);

    dictobj_unregister(dropped);
    object_free(dropped);
    EXPECT_EQ(symbol_unique(), droppedName);
    t_symbol *fresh = symbol_unique();
    EXPECT_NE(fresh, keptName);
    EXPECT_NE(fresh, droppedName);

    // A name a patch chose itself never joins the names handed out again.
    t_dictionary *named = dictionary_new();
    t_symbol *chosen = gensym("chosen.by.the.patch");
    dictobj_register(named, &chosen);
    dictobj_unregister(named);
    object_free(named);
    EXPECT_NE(symbol_unique(), chosen);

    dictobj_unregister(kept);
    object_free(kept);
}

} // namespace
