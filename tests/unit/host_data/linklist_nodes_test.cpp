// Linked lists by node: every change leaves the nodes linked both ways in the list's order,
// nodes and items not in the list are refused, nodes made by hand go in and are freed with
// their items, and the lock keeps a list whole under threads until readonly takes it off.
#include "host_data_support.h"

#include "ext_linklist.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Checks linked lists at the level of their nodes, with single characters as items so that a
// list's order reads as a string. The fixture fills list_ with a, b, c and d before a test and
// frees it before the base class compares the object count. The readers byIndex, byNext and byPrev
// reach the same order by different routes, so a broken link shows up as strings that differ.
// Tests that need another list, other ownership or threads make their own list and free it
// themselves.
class LinklistNodes : public HostDataTest {
public: // the table's changes reach the list and the items
    void SetUp() override {
        // A first list is made and freed before the base takes its count, so whatever the list
        // class allocates once is not taken for a leak.
        object_free(linklist_new());
        HostDataTest::SetUp();
        list_ = linklist_new();
        // The flag goes on before the first append: the items are chars inside this fixture, and
        // the list must not free them, even when linklist_deleteptr removes one.
        linklist_flags(list_, OBJ_FLAG_DATA);
        for (char &c : letters_)
            linklist_append(list_, &c);
    }
    void TearDown() override {
        // Freed first, because the base TearDown expects the object count to be back where its
        // SetUp found it.
        object_free(list_);
        HostDataTest::TearDown();
    }

    // The order by index, and the same order walked along next and, backwards, along prev.
    std::string byIndex() const {
        std::string s;
        for (long i = 0; i < linklist_getsize(list_); ++i)
            s += *static_cast<char *>(linklist_getindex(list_, i));
        return s;
    }
    std::string byNext() const {
        std::string s;
        t_llelem *p = linklist_index2ptr(list_, 0);
        EXPECT_TRUE(!p || !p->prev) << "the head has no prev";
        for (; p; p = p->next)
            s += *reinterpret_cast<char *>(p->thing);
        return s;
    }
    // Walks from the tail and puts each letter in front, so the result reads from head to tail and
    // compares directly with byNext.
    std::string byPrev() const {
        std::string s;
        // An empty list asks for index -1, which answers null, so the loop is skipped and the
        // string stays empty.
        t_llelem *p = linklist_index2ptr(list_, static_cast<long>(linklist_getsize(list_)) - 1);
        EXPECT_TRUE(!p || !p->next) << "the tail has no next";
        for (; p; p = p->prev)
            s.insert(s.begin(), *reinterpret_cast<char *>(p->thing));
        return s;
    }
    char *at(long i) const { return static_cast<char *>(linklist_getindex(list_, i)); }

    char letters_[4] = {'a', 'b', 'c', 'd'};
    char extra_[2] = {'x', 'y'};
    t_linklist *list_ = nullptr;
};

// Answers nonzero when a belongs before b; sorting acdb with it gives abcd.
long before(void *a, void *b) {
    return *static_cast<char *>(a) < *static_cast<char *>(b);
}

// The cases form a chain: each starts from the order the one before it left, so moving, dropping
// or adding one means working out the later orders again. From abcd, x goes in after index 1 and
// gives abxcd; then y goes in before a and gives yabxcd.
TEST_F(LinklistNodes, EveryChangeKeepsTheNodesLinkedInOrder) {
    using Change = std::function<void(LinklistNodes *)>;
    const struct {
        const char *name;
        Change change;
        const char *order;
    } cases[] = {
        {"insert after",
         [](LinklistNodes *t) { linklist_insertafterobjptr(t->list_, &t->extra_[0], t->at(1)); },
         "abxcd"},
        {"insert before the head",
         [](LinklistNodes *t) { linklist_insertbeforeobjptr(t->list_, &t->extra_[1], t->at(0)); },
         "yabxcd"},
        {"move after the tail",
         [](LinklistNodes *t) { linklist_moveafterobjptr(t->list_, t->at(0), t->at(5)); },
         "abxcdy"},
        {"move before",
         [](LinklistNodes *t) { linklist_movebeforeobjptr(t->list_, t->at(5), t->at(2)); },
         "abyxcd"},
        {"insert before a node",
         [](LinklistNodes *t) {
             // Index 2 of abyxcd is y. It is taken out first, so the same item is not in the list
             // twice when it goes back in before the head.
             linklist_chuckindex(t->list_, 2);
             linklist_insertptr(t->list_, &t->extra_[1], linklist_index2ptr(t->list_, 0));
         },
         "yabxcd"},
        {"chuck a node",
         [](LinklistNodes *t) { linklist_chuckptr(t->list_, linklist_index2ptr(t->list_, 3)); },
         "yabcd"},
        {"delete a node",
         [](LinklistNodes *t) { linklist_deleteptr(t->list_, linklist_index2ptr(t->list_, 0)); },
         "abcd"},
        {"reverse twice",
         [](LinklistNodes *t) {
             // Two turns must cancel out; the single reverse after the loop shows what one turn
             // does.
             linklist_reverse(t->list_);
             linklist_reverse(t->list_);
         },
         "abcd"},
        {"rotate", [](LinklistNodes *t) { linklist_rotate(t->list_, 1); }, "bcda"},
        {"swap", [](LinklistNodes *t) { linklist_swap(t->list_, 0, 3); }, "acdb"},
        {"sort", [](LinklistNodes *t) { linklist_sort(t->list_, before); }, "abcd"},
        {"a node by index",
         [](LinklistNodes *t) {
             t_llelem *p = linklistelem_new();
             // The cast only satisfies the type of thing: the item is a char, and the readers cast
             // it back.
             p->thing = reinterpret_cast<t_object *>(&t->extra_[0]);
             linklist_insertnodeindex(t->list_, p, 2);
         },
         "abxcd"},
        {"a node before a node",
         [](LinklistNodes *t) {
             t_llelem *p = linklistelem_new();
             p->thing = reinterpret_cast<t_object *>(&t->extra_[1]);
             linklist_insertnodeptr(t->list_, p, linklist_index2ptr(t->list_, 0));
         },
         "yabxcd"},
        {"a node at the end",
         [](LinklistNodes *t) {
             // The node holding y leaves the head, then p is pointed at a new node for the same
             // item, so in effect y moves to the tail.
             t_llelem *p = linklist_index2ptr(t->list_, 0);
             linklist_chuckptr(t->list_, p);
             p = linklistelem_new();
             p->thing = reinterpret_cast<t_object *>(&t->extra_[1]);
             linklist_appendnode(t->list_, p);
         },
         "abxcdy"},
        {"free a node in the list",
         [](LinklistNodes *t) { linklistelem_free(t->list_, linklist_index2ptr(t->list_, 2)); },
         "abcdy"},
    };
    for (const auto &c : cases) {
        c.change(this);
        EXPECT_EQ(byIndex(), c.order) << c.name;
        EXPECT_EQ(byNext(), c.order) << c.name;
        EXPECT_EQ(byPrev(), c.order) << c.name;
        // Each node found by index must answer that same index.
        for (long i = 0; i < linklist_getsize(list_); ++i)
            EXPECT_EQ(linklist_ptr2index(list_, linklist_index2ptr(list_, i)), i) << c.name;
    }
    linklist_reverse(list_);
    EXPECT_EQ(byNext(), "ydcba");
    EXPECT_EQ(byPrev(), "ydcba");
}

TEST_F(LinklistNodes, NodesAndItemsNotInTheListAreRefused) {
    t_linklist *other = linklist_new();
    linklist_flags(other, OBJ_FLAG_DATA);
    linklist_append(other, &extra_[0]);
    // A valid node, but of another list, so refusing it takes a membership check and not just a
    // null check.
    t_llelem *foreign = linklist_index2ptr(other, 0);
    t_llelem *mine = linklist_index2ptr(list_, 1);

    EXPECT_EQ(linklist_index2ptr(list_, 4), nullptr);
    EXPECT_EQ(linklist_index2ptr(list_, -1), nullptr);
    EXPECT_EQ(linklist_ptr2index(list_, foreign), -1);
    EXPECT_EQ(linklist_ptr2index(list_, nullptr), -1);
    // The second argument goes in, the third is the place. extra_[0] is only in the other list, so
    // there is no place to insert at.
    EXPECT_EQ(linklist_insertafterobjptr(list_, &extra_[1], &extra_[0]), nullptr);
    EXPECT_EQ(linklist_insertbeforeobjptr(list_, &extra_[1], &extra_[0]), nullptr);
    // First the item to move is missing from the list, then the place to move it to.
    EXPECT_EQ(linklist_moveafterobjptr(list_, &extra_[0], at(0)), nullptr);
    EXPECT_EQ(linklist_movebeforeobjptr(list_, at(0), &extra_[0]), nullptr);
    EXPECT_EQ(linklist_insertptr(list_, &extra_[1], foreign), nullptr);
    EXPECT_EQ(linklist_deleteptr(list_, foreign), -1);
    EXPECT_EQ(linklist_chuckptr(list_, foreign), -1);
    EXPECT_EQ(linklist_insertnodeindex(list_, mine, 0), -1); // in twice would be freed twice
    EXPECT_EQ(linklist_appendnode(list_, nullptr), -1);
    t_llelem *refused = linklistelem_new();
    EXPECT_EQ(linklist_insertnodeptr(list_, refused, foreign), nullptr);
    linklistelem_free(list_, refused); // refused: still the caller's
    EXPECT_EQ(byNext(), "abcd");
    // Deleting and chucking foreign through list_ must leave it in its own list.
    EXPECT_EQ(linklist_getsize(other), 1);
    // A node moved next to itself stays where it is.
    EXPECT_EQ(linklist_moveafterobjptr(list_, at(1), at(1)), mine);
    EXPECT_EQ(byNext(), "abcd");
    object_free(other);
}

TEST_F(LinklistNodes, NodesMadeByHandAreFreedWithTheirItems) {
    // Blocks the list frees (OBJ_FLAG_MEMORY): the sanitizer run sees a leak or a double free.
    t_linklist *blocks = linklist_new();
    linklist_flags(blocks, OBJ_FLAG_MEMORY);
    for (int i = 0; i < 3; ++i) {
        t_llelem *p = linklistelem_new();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->next, nullptr);
        p->thing = reinterpret_cast<t_object *>(sysmem_newptr(16));
        // The answer is the index of the appended node: 0, 1, then 2.
        EXPECT_EQ(linklist_appendnode(blocks, p), i);
    }
    linklistelem_free(blocks, linklist_index2ptr(blocks, 1)); // node and block, out of the list
    EXPECT_EQ(linklist_getsize(blocks), 2);
    t_llelem *loose = linklistelem_new();
    loose->thing = reinterpret_cast<t_object *>(sysmem_newptr(16));
    linklistelem_free(blocks, loose); // never in it: freed as the list would free it
    linklistelem_free(nullptr, linklistelem_new());
    object_free(blocks);
}

TEST_F(LinklistNodes, TheLockKeepsAListWholeUnderThreads) {
    t_linklist *shared = linklist_new();
    linklist_flags(shared, OBJ_FLAG_DATA);
    std::vector<std::thread> threads;
    // Static, so the lambda uses it without a capture. All threads insert this one address, so it
    // does not matter whose node a chuck takes from the head.
    static char item = 'z';
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([shared] {
            for (int i = 0; i < 500; ++i) {
                linklist_insertindex(shared, &item, 0);
                // Each chuck follows the same thread's insert, so the list has a node to give. The
                // condition holds for i = 0, 3, up to 498, which is 167 times.
                if (i % 3 == 0)
                    linklist_chuckindex(shared, 0);
            }
        });
    for (std::thread &t : threads)
        t.join();
    // Each thread leaves 500 - 167 = 333 nodes, so four leave 1332.
    EXPECT_EQ(linklist_getsize(shared), 4 * (500 - 167));
    long walked = 0;
    // Counting along next would expose nodes cut off by a race even if the stored size were right.
    for (t_llelem *p = linklist_index2ptr(shared, 0); p; p = p->next)
        ++walked;
    EXPECT_EQ(walked, linklist_getsize(shared));
    linklist_readonly(shared, 1); // one thread from here: the calls go on as before
    linklist_append(shared, &item);
    EXPECT_EQ(linklist_getsize(shared), 4 * (500 - 167) + 1);
    object_free(shared);
}

} // namespace
