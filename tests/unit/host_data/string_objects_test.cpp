// String objects and symbol objects through the public interface: growth by appends (their own
// text among them), reserve and chop at their edges, and symbol objects found in a linklist.
#include "host_data_support.h"

#include "ext_linklist.h"
#include "ext_obstring.h"
#include "ext_symobject.h"

#include <string>

namespace {

// String and symbol objects are driven through their C functions, while the base fixture counts
// live objects to catch leaks. SetUp makes and frees one of each kind first, so that whatever the
// classes create on first use exists before the count starts. Every object a test makes must
// therefore be freed in it, either directly or through the list that holds it. Text is compared by
// content, except where a test checks whether the buffer moved.
class StringObjectTest : public HostDataTest {
protected:
    void SetUp() override {
        object_free(string_new(""));
        object_free(symobject_new(gensym("")));
        HostDataTest::SetUp();
    }
};

TEST_F(StringObjectTest, GrowsByAppendsAndShrinksByChops) {
    // A null text gives an empty string object, not a null one.
    t_string *s = string_new(nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_STREQ(string_getptr(s), "");
    std::string expected;
    for (int i = 0; i < 200; ++i) { // many reallocations
        string_append(s, "abc");
        expected += "abc";
    }
    EXPECT_EQ(string_getptr(s), expected);
    // s_size is the room in the buffer with the ending zero: 200 appends of three characters need
    // at least 601.
    EXPECT_GE(s->s_size, static_cast<long>(expected.size() + 1));
    // The source pointer lies inside the buffer being enlarged, so an append that freed the old
    // block before copying would read freed memory.
    string_append(s, string_getptr(s)); // its own text, which moves as it grows
    EXPECT_EQ(string_getptr(s), expected + expected);
    string_append(s, nullptr);
    EXPECT_EQ(string_getptr(s), expected + expected);

    // The count is taken from the end: 2 off "hello" leaves "hel". Zero and negative counts change
    // nothing, and 99 stops at the empty string.
    struct Case {
        long chop;
        const char *left;
    } cases[] = {{0, "hello"}, {-3, "hello"}, {2, "hel"}, {5, ""}, {99, ""}};
    for (const Case &c : cases) {
        t_string *h = string_new("hello");
        string_chop(h, c.chop);
        EXPECT_STREQ(string_getptr(h), c.left) << c.chop;
        object_free(h);
    }
    object_free(s);
}

TEST_F(StringObjectTest, ReserveKeepsTheTextAndNeverShrinksBelowIt) {
    t_string *s = string_new("keep me");
    string_reserve(s, 1000);
    EXPECT_GE(s->s_size, 1000);
    EXPECT_STREQ(string_getptr(s), "keep me");
    const char *before = string_getptr(s);
    string_append(s, " and more"); // room was reserved: no move
    // Both sides are char pointers, so this compares addresses and not text.
    EXPECT_EQ(string_getptr(s), before);
    string_reserve(s, 2); // smaller than the text: nothing is lost
    EXPECT_STREQ(string_getptr(s), "keep me and more");
    object_free(s);
    EXPECT_EQ(string_getptr(nullptr), nullptr);
}

TEST_F(StringObjectTest, OutOfMemoryIsRefusedWithTheTextIntact) {
    t_string *s = string_new("abc");
    // Armed just before the append and set back to 0 right after it, since the checks below
    // allocate too. The 500 characters force the buffer to grow.
    maxhost_fail_allocation_after(1);
    string_append(s, std::string(500, 'x').c_str());
    maxhost_fail_allocation_after(0);
    EXPECT_STREQ(string_getptr(s), "abc");
    EXPECT_FALSE(textsAt(MAXHOST_ERROR).empty()) << "the console hears of the failure";
    object_free(s);
}

TEST_F(StringObjectTest, SymbolObjectsAreFoundInALinklistByTheirSymbol) {
    t_linklist *list = linklist_new();
    for (const char *name : {"one", "two", "three"})
        linklist_append(list, symobject_new(gensym(name)));
    t_symobject *item = nullptr;
    // The result is the position counted from 0, so "two" gives 1, and -1 means no match.
    EXPECT_EQ(linklist_findfirst(list, reinterpret_cast<void **>(&item), symobject_linklist_match,
                                 gensym("two")),
              1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sym, gensym("two"));
    EXPECT_EQ(item->flags, 0);
    EXPECT_EQ(item->thing, nullptr);
    item = nullptr;
    EXPECT_EQ(linklist_findfirst(list, reinterpret_cast<void **>(&item), symobject_linklist_match,
                                 gensym("four")),
              -1);
    object_free(list); // frees the symbol objects with it
    // Made by name without arguments, the object gets the empty symbol.
    t_object *byName = static_cast<t_object *>(object_new(gensym("nobox"), gensym("symobject")));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(reinterpret_cast<t_symobject *>(byName)->sym, gensym(""));
    object_free(byName);
}

} // namespace
