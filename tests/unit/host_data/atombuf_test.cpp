// Atom buffers through the public interface: made from atoms (a copy) and from text that need
// not be terminated, the old buffer replaced and freed.
#include "host_data_support.h"

#include "ext_atombuf.h"
#include "test_class.h"

#include <cstring>
#include <string>

namespace {

class AtombufTest : public HostDataTest {};

TEST_F(AtombufTest, HoldsACopyOfItsAtoms) {
    t_atom in[2];
    atom_setlong(&in[0], 7);
    atom_setsym(&in[1], gensym("seven"));
    auto *b = static_cast<t_atombuf *>(atombuf_new(2, in));
    ASSERT_NE(b, nullptr);
    atom_setlong(&in[0], 8); // the buffer holds its own copy
    EXPECT_EQ(b->a_argc, 2);
    EXPECT_EQ(atom_getlong(&b->a_argv[0]), 7);
    EXPECT_EQ(atom_getsym(&b->a_argv[1]), gensym("seven"));
    atombuf_free(b);
    // A count without atoms to copy gives an empty buffer, not a null one, so the 5 is dropped.
    auto *empty = static_cast<t_atombuf *>(atombuf_new(5, nullptr));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->a_argc, 0);
    atombuf_free(empty);
}

TEST_F(AtombufTest, TextReplacesTheBufferWithWhatItParsesInto) {
    auto *b = static_cast<t_atombuf *>(atombuf_new(0, nullptr));
    const char source[] = "set 1 2.5 word; and more after";
    // The handle is exactly as long as the text, with no room for a zero, so the parser has to go
    // by the length it is given.
    t_handle text = sysmem_newhandle(static_cast<t_ptr_size>(std::strlen(source)));
    std::memcpy(*text, source, std::strlen(source)); // no terminating zero
    atombuf_text(&b, text, 14);                      // "set 1 2.5 word"
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->a_argc, 4);
    EXPECT_EQ(atom_getsym(&b->a_argv[0]), gensym("set"));
    EXPECT_EQ(atom_getlong(&b->a_argv[1]), 1);
    EXPECT_EQ(atom_getfloat(&b->a_argv[2]), 2.5);
    EXPECT_EQ(atom_getsym(&b->a_argv[3]), gensym("word"));
    // A length of 0 empties the buffer but leaves b pointing to a valid one, which can be read and
    // filled again.
    atombuf_text(&b, text, 0);
    EXPECT_EQ(b->a_argc, 0);
    // The failure is set up for the next call alone and taken back before the checks and frees
    // below, which need the allocator to work.
    maxhost_fail_allocation_after(1);
    atombuf_text(&b, text, 14);
    maxhost_fail_allocation_after(0);
    ASSERT_NE(b, nullptr) << "a failed parse leaves the buffer as it was";
    // The buffer was empty before the failed call. Had the parse gone through, the count would be
    // 4 again.
    EXPECT_EQ(b->a_argc, 0);
    sysmem_freehandle(text);
    atombuf_free(b);
}

} // namespace

namespace {

class AtombufMessages : public HostDataTest {
protected:
    // The class is made before the first SetUp runs, so it is already there when HostDataTest
    // starts its own bookkeeping for a test.
    static void SetUpTestSuite() { test_class(); }
    // Builds a buffer from a C string by way of an unterminated handle. The handle can go once the
    // atoms are parsed; the caller frees the buffer with atombuf_free.
    static t_atombuf *parsed(const char *source) {
        auto *b = static_cast<t_atombuf *>(atombuf_new(0, nullptr));
        t_handle text = sysmem_newhandle(static_cast<t_ptr_size>(std::strlen(source)));
        std::memcpy(*text, source, std::strlen(source));
        atombuf_text(&b, text, static_cast<long>(std::strlen(source)));
        sysmem_freehandle(text);
        return b;
    }
    // atombuf_totext grows the empty handle to fit. The string is built from the size it answers,
    // not up to a zero, and b stays with the caller.
    static std::string asText(t_atombuf *b) {
        t_handle text = sysmem_newhandle(0);
        long size = -1;
        EXPECT_EQ(atombuf_totext(b, text, &size), 0);
        std::string s(*text, static_cast<size_t>(size));
        sysmem_freehandle(text);
        return s;
    }
};

TEST_F(AtombufMessages, AtomsGoAfterBeforeAndInsteadAndPoundArgumentsAreFilled) {
    t_atom two[2];
    atom_setlong(&two[0], 1);
    atom_setfloat(&two[1], 2.5);
    // The three functions share one signature, so a table can hold them. The symbol goes ahead of
    // the atoms, as in "tail 1 2.5", and a null one, as for prepend, adds nothing.
    const struct {
        const char *name;
        void (*change)(t_atombuf **, t_symbol *, long, t_atom *);
        t_symbol *s;
        const char *text;
    } cases[] = {
        {"append", atombuf_append, gensym("tail"), "a b tail 1 2.5"},
        {"prepend", atombuf_prepend, nullptr, "1 2.5 a b"},
        {"replace", atombuf_replace, gensym("set"), "set 1 2.5"},
    };
    for (const auto &c : cases) {
        t_atombuf *b = parsed("a b");
        // The buffer is passed by address because the call may put another in its place, so b must
        // be read again afterwards and that one freed.
        c.change(&b, c.s, 2, two);
        EXPECT_EQ(asText(b), c.text) << c.name;
        atombuf_free(b);
    }
    t_atombuf *b = parsed("size #1 #2 #3 #x");
    // The answer counts the replaced arguments: #1, #2 and #3 make 3, even though #3 had no value
    // to take. #x has no number and stays as it is.
    EXPECT_EQ(atombuf_replacepoundargs(b, 2, two), 3);
    EXPECT_EQ(asText(b), "size 1 2.5 0 #x"); // #3 is past the arguments: 0
    atombuf_free(b);
}

TEST_F(AtombufMessages, EvaluatedAsAMessageBoxSendsItsContents) {
    TestObject *x = new_test_object();
    t_symbol *name = gensym("atombuf_test_receiver");
    TestObject *named = new_test_object();
    // A message after a semicolon finds its receiver through the symbol's s_thing, so the object
    // is bound to the name here.
    name->s_thing = &named->ob;
    t_atom args[2];
    atom_setlong(&args[0], 9);
    atom_setfloat(&args[1], 0.5);
    // As a binbuf holds them: the dollar, comma and semicolon atoms of a message box.
    t_atom box[10];
    atom_setsym(&box[0], gensym("level"));
    A_SETDOLLAR(&box[1], 1);
    box[2].a_type = A_COMMA;
    atom_setsym(&box[3], gensym("gain"));
    A_SETDOLLAR(&box[4], 2);
    box[5].a_type = A_SEMI;
    atom_setsym(&box[6], gensym("atombuf_test_receiver"));
    atom_setsym(&box[7], gensym("level"));
    A_SETDOLLAR(&box[8], 3); // past the arguments: 0
    // Nine atoms are filled in above, so 9 is the count, not the size of the array.
    auto *b = static_cast<t_atombuf *>(atombuf_new(9, box));
    // A level other than 0 beforehand lets the 0 from the missing third argument be seen to
    // arrive.
    named->level = 5;
    // The atoms read as "level $1, gain $2; atombuf_test_receiver level $3". The comma starts
    // another message to the same object, so x gets level 9 and gain 0.5. The semicolon makes the
    // next symbol a receiver's name, so level 0 goes to named.
    atombuf_eval(b, 2, args, &x->ob);
    EXPECT_EQ(x->level, 9);
    EXPECT_EQ(x->gain, 0.5);
    EXPECT_EQ(named->level, 0);
    atombuf_free(b);

    lines.clear();
    t_atom nobody[3];
    // A semicolon at the front means that the first word already names a receiver, so x is not the
    // target even though it is passed in.
    nobody[0].a_type = A_SEMI;
    atom_setsym(&nobody[1], gensym("nobody_by_this_name"));
    atom_setlong(&nobody[2], 1);
    b = static_cast<t_atombuf *>(atombuf_new(3, nobody));
    atombuf_eval(b, 0, nullptr, &x->ob);
    ASSERT_EQ(textsAt(2).size(), 1u);
    EXPECT_NE(textsAt(2)[0].find("no receiver named nobody_by_this_name"), std::string::npos);
    EXPECT_EQ(x->level, 9); // nothing went to x
    atombuf_free(b);
    // The symbol outlives the object, so it is unbound first; otherwise it would go on pointing to
    // freed memory.
    name->s_thing = nullptr;
    object_free(named);
    object_free(x);
}

} // namespace
