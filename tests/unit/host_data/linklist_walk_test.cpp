// Linked lists walked and searched by item: neighbours, the tail, indexes, matches and
// replacing an item, with the lists they answer freed without touching what they point at.
#include "host_data_support.h"

#include "ext_linklist.h"
#include "test_class.h"

#include <algorithm>

namespace {

// Looks items up by their address in a small list and checks what comes back when there is a
// neighbour, a match or an index, and when there is none. The fixture's list points at three ints
// it does not own, so tests can compare addresses and clear or free lists freely. Answers mostly
// arrive through an out parameter, which the tests preset where a null has to be told from no
// answer. The last test uses real objects, since it sends them a message.
class LinklistWalk : public HostDataTest {
protected:
    // Runs before the first SetUp, so what test_class sets up is already there when the object
    // count is taken.
    static void SetUpTestSuite() { test_class(); }
    void SetUp() override {
        object_free(linklist_new()); // the list class exists before the count is taken
        HostDataTest::SetUp();
        list_ = linklist_new();
        linklist_flags(list_, OBJ_FLAG_DATA); // the items are the ints below, never freed
        for (int &i : items_)
            linklist_append(list_, &i);
    }
    void TearDown() override {
        object_free(list_);
        HostDataTest::TearDown();
    }

    int items_[3] = {10, 20, 30};
    t_linklist *list_ = nullptr;
};

// 20 and 30 pass, 10 does not.
long isOver15(void *item, void *) {
    return *static_cast<int *>(item) > 15;
}

void addToSum(void *item, void *sum) {
    *static_cast<int *>(sum) += *static_cast<int *>(item);
}

// Through a plain function pointer type, the usual way a C function becomes a method.
method asMethod(void (*f)(void *, void *)) {
    // The casts drop the argument types, so whoever calls the result must pass the two pointers f
    // takes.
    return reinterpret_cast<method>(reinterpret_cast<void (*)()>(f));
}

TEST_F(LinklistWalk, NextPrevAndLastGiveNeighboursAndNullPastTheEnds) {
    int stranger = 0;
    struct Case {
        void *(*walk)(t_linklist *, void *, void **);
        void *from;
        void *expected;
    } cases[] = {
        {linklist_next, &items_[0], &items_[1]}, {linklist_next, &items_[2], nullptr},
        {linklist_prev, &items_[1], &items_[0]}, {linklist_prev, &items_[0], nullptr},
        {linklist_next, &stranger, nullptr},     {linklist_prev, &stranger, nullptr},
    };
    for (const Case &c : cases) {
        // Starts non-null, so a null answer must have been written by the call.
        void *got = &stranger;
        EXPECT_EQ(c.walk(list_, c.from, &got), nullptr);
        EXPECT_EQ(got, c.expected);
    }
    void *last = nullptr;
    linklist_last(list_, &last);
    EXPECT_EQ(last, &items_[2]);
    // last still points at the third item here, so the null checked below has to come from the
    // empty list.
    linklist_clear(list_);
    linklist_last(list_, &last);
    EXPECT_EQ(last, nullptr);
}

TEST_F(LinklistWalk, IndexesMatchesAndSubstitutes) {
    int stranger = 0;
    EXPECT_EQ(linklist_objptr2index(list_, &items_[2]), 2);
    EXPECT_EQ(linklist_objptr2index(list_, &stranger), MAX_ERR_GENERIC);

    void *found = nullptr;
    EXPECT_EQ(linklist_findfirst(list_, &found, linklist_match, &items_[1]), 1);
    EXPECT_EQ(found, &items_[1]);

    // The item is swapped in place: index 1 answers the new address and the size stays 3.
    linklist_substitute(list_, &items_[1], &stranger);
    EXPECT_EQ(linklist_getindex(list_, 1), &stranger);
    EXPECT_EQ(linklist_getsize(list_), 3);
    linklist_substitute(list_, &items_[1], &items_[0]); // no longer there: nothing changes
    EXPECT_EQ(linklist_getindex(list_, 1), &stranger);

    int sum = 0;
    // Index 2 adds 30. Index 3 is past the end and calls nothing, so the sum stays 30.
    linklist_funindex(list_, 2, asMethod(addToSum), &sum);
    linklist_funindex(list_, 3, asMethod(addToSum), &sum);
    EXPECT_EQ(sum, 30);
}

TEST_F(LinklistWalk, FindAllAnswersAListThatDoesNotOwnItsItems) {
    t_linklist *found = nullptr;
    linklist_findall(list_, &found, isOver15, nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(linklist_getsize(found), 2);
    EXPECT_EQ(linklist_getindex(found, 0), &items_[1]);
    EXPECT_EQ(linklist_getflags(found), OBJ_FLAG_REF);
    object_free(found);
    EXPECT_EQ(linklist_getsize(list_), 3);

    t_linklist *none = nullptr;
    // No item is null, so nothing matches and the answer is null, not an empty list.
    linklist_findall(list_, &none, linklist_match, nullptr);
    EXPECT_EQ(none, nullptr);
}

TEST_F(LinklistWalk, ShuffleKeepsEveryItem) {
    linklist_shuffle(list_);
    std::vector<void *> after(3);
    EXPECT_EQ(linklist_makearray(list_, after.data(), 3), 3);
    // Any order may come out, so the addresses are sorted; array elements have rising addresses,
    // which makes items_ order the sorted one.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, (std::vector<void *>{&items_[0], &items_[1], &items_[2]}));
}

TEST_F(LinklistWalk, MethodIndexSendsToOneItemOnly) {
    TestObject *a = new_test_object();
    TestObject *b = new_test_object();
    t_linklist *objects = linklist_new();
    // With this flag the list leaves a and b alone when freed, so the test frees them itself.
    linklist_flags(objects, OBJ_FLAG_REF);
    linklist_append(objects, a);
    linklist_append(objects, b);
    t_atom level = longAtom(7);
    t_symbol *recall = gensym("recallpreset"); // an A_GIMME method gets (ac, av) here
    // The count is written 1L because a variadic argument is not converted to long for the callee.
    linklist_methodindex(objects, 1, recall, 1L, &level);
    EXPECT_EQ(b->level, 7);
    EXPECT_EQ(a->level, 0);
    EXPECT_EQ(linklist_methodindex(objects, 2, recall, 1L, &level), nullptr);
    object_free(objects);
    object_free(a);
    object_free(b);
}

} // namespace
