// Binbufs filled and read a message at a time (binbuf_vinsert, binbuf_set, binbuf_getatom), and
// symbols and error codes posted to the console (post_sym, error_sym, error_code).
#include "host_data_support.h"

#include "ext_obex.h"

namespace {

class BinbufMessages : public HostDataTest {
protected:
    // Every atom binbuf_getatom walks through, from the start.
    static std::vector<t_atom> walk(void *b) {
        // The loop ends at the first nonzero answer. Something that is not a binbuf gives one at
        // once, and so an empty vector.
        std::vector<t_atom> out;
        long p1 = 0, p2 = 0;
        t_atom a{};
        while (!binbuf_getatom(static_cast<t_binbuf *>(b), &p1, &p2, &a)) {
            // Both positions are expected to move together, one step for each atom.
            EXPECT_EQ(p1, p2);
            out.push_back(a);
        }
        return out;
    }
    static std::vector<short> types(const std::vector<t_atom> &atoms) {
        std::vector<short> out;
        for (const t_atom &a : atoms)
            out.push_back(a.a_type);
        return out;
    }
};

TEST_F(BinbufMessages, VinsertMakesALineFromItsFormat) {
    void *b = binbuf_new();
    // The letters say how the variable arguments are read: s a symbol, l a long, f a double. The
    // numbers need their L, since a plain int would not match what l reads. Each call closes its
    // line with a semicolon.
    binbuf_vinsert(b, const_cast<char *>("ssll"), gensym("#N"), gensym("myobject"), 10L, 20L);
    binbuf_vinsert(b, const_cast<char *>("f"), 2.5);
    std::vector<t_atom> atoms = walk(b);
    ASSERT_EQ(types(atoms),
              (std::vector<short>{A_SYM, A_SYM, A_LONG, A_LONG, A_SEMI, A_FLOAT, A_SEMI}));
    EXPECT_EQ(atom_getsym(&atoms[0]), gensym("#N"));
    // The first line takes places 0 to 4, its semicolon included, so 20 is at 3 and the float of
    // the second line at 5.
    EXPECT_EQ(atom_getlong(&atoms[3]), 20);
    EXPECT_EQ(atom_getfloat(&atoms[5]), 2.5);
    EXPECT_EQ(maxhost_binbuf_linecount(b), 2);
    binbuf_free(b);
}

TEST_F(BinbufMessages, VinsertWithAnUnknownLetterInsertsNothingAndSaysSo) {
    void *b = binbuf_new();
    // The l is a known letter, but its 1 must not go in either: one bad letter turns down the
    // whole line.
    binbuf_vinsert(b, const_cast<char *>("lq"), 1L, 2L);
    EXPECT_EQ(maxhost_binbuf_linecount(b), 0);
    ASSERT_EQ(textsAt(MAXHOST_ERROR).size(), 1u);
    binbuf_free(b);
}

TEST_F(BinbufMessages, SetReplacesTheContentsAndSplitsAtSemicolons) {
    void *b = binbuf_new();
    // This line has to be gone after binbuf_set, which replaces and does not add.
    binbuf_vinsert(b, const_cast<char *>("l"), 99L);
    t_atom semi{};
    semi.a_type = A_SEMI;
    // As text this is "1;; a 1.5". The second semicolon ends a line with no atoms and is dropped,
    // which leaves "1;" and the open "a 1.5", counted as a line too.
    t_atom atoms[] = {longAtom(1), semi, semi, symAtom("a"), floatAtom(1.5)};
    binbuf_set(static_cast<t_binbuf *>(b), nullptr, 5, atoms);
    EXPECT_EQ(maxhost_binbuf_linecount(b), 2); // the lone semicolon carries nothing
    // The trailing atoms stay open: no semicolon after them.
    EXPECT_EQ(types(walk(b)), (std::vector<short>{A_LONG, A_SEMI, A_SYM, A_FLOAT}));
    // No atoms at all clears the binbuf, and the null pointer is accepted with the count of 0.
    binbuf_set(static_cast<t_binbuf *>(b), nullptr, 0, nullptr);
    EXPECT_TRUE(walk(b).empty());
    binbuf_free(b);
}

TEST_F(BinbufMessages, AppendLeavesTheLineOpenUntilAnInsertClosesIt) {
    void *b = binbuf_new();
    auto *bb = static_cast<t_binbuf *>(b);
    t_atom first[] = {symAtom("#N"), longAtom(1)};
    t_atom second[] = {longAtom(2)};
    // The two appends build one line, "#N 1 2", with no semicolon between or after them.
    binbuf_append(bb, nullptr, 2, first);
    binbuf_append(bb, nullptr, 1, second);
    EXPECT_EQ(types(walk(b)), (std::vector<short>{A_SYM, A_LONG, A_LONG}));
    binbuf_insert(bb, nullptr, 1, second); // joins the open line, then ends it
    binbuf_append(bb, nullptr, 1, second);
    binbuf_insert(bb, nullptr, 0, nullptr); // no atoms, but the semicolon still ends the line
    binbuf_insert(bb, nullptr, 1, second);
    // The lines are "#N 1 2 2;", "2;" and "2;". The insert without atoms added just the semicolon
    // that ends the second.
    EXPECT_EQ(types(walk(b)), (std::vector<short>{A_SYM, A_LONG, A_LONG, A_LONG, A_SEMI, A_LONG,
                                                  A_SEMI, A_LONG, A_SEMI}));
    EXPECT_EQ(maxhost_binbuf_linecount(b), 3);
    binbuf_free(b);
}

TEST_F(BinbufMessages, GetatomAnswersOnePastTheEndAndOnNonBinbufs) {
    void *b = binbuf_new();
    long p1 = 0, p2 = 0;
    t_atom a{};
    EXPECT_EQ(binbuf_getatom(static_cast<t_binbuf *>(b), &p1, &p2, &a), 1);
    // A position before the start is answered like one past the end.
    p1 = -1;
    EXPECT_EQ(binbuf_getatom(static_cast<t_binbuf *>(b), &p1, &p2, &a), 1);
    t_dictionary *d = dictionary_new();
    // The position goes back to a valid one, so the refusal can come only from the object, which
    // is a dictionary and not a binbuf.
    p1 = 0;
    EXPECT_EQ(binbuf_getatom(reinterpret_cast<t_binbuf *>(d), &p1, &p2, &a), 1);
    object_free(d);
    binbuf_free(b);
}

TEST_F(BinbufMessages, PostSymErrorSymAndErrorCodePostALine) {
    t_object *owner = reinterpret_cast<t_object *>(dictionary_new());
    post_sym(owner, gensym("hello world"));
    error_sym(nullptr, gensym("went wrong"));
    // A null symbol still posts a line, an empty one, which is why five lines are expected below.
    post_sym(nullptr, nullptr);
    error_code(owner, MAX_ERR_OUT_OF_MEM);
    // A code without a known name is posted as its number alone, while a known one gets its words
    // first and the number in brackets.
    error_code(nullptr, -77);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].level, MAXHOST_POST);
    EXPECT_EQ(lines[0].text, "hello world");
    EXPECT_EQ(lines[0].object, owner);
    EXPECT_EQ(lines[1].level, MAXHOST_ERROR);
    EXPECT_EQ(lines[1].text, "went wrong");
    EXPECT_EQ(lines[2].text, "");
    EXPECT_EQ(lines[3].level, MAXHOST_ERROR);
    EXPECT_EQ(lines[3].text, "out of memory (error -4)");
    EXPECT_EQ(lines[3].object, owner);
    EXPECT_EQ(lines[4].text, "error -77");
    object_free(owner);
}

} // namespace
