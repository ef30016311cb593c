// Atom buffers through the public interface: made from atoms (a copy) and from text that need
// not be terminated, the old buffer replaced and freed.
#include "host_data_support.h"

#include "ext_atombuf.h"

#include <cstring>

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
    auto *empty = static_cast<t_atombuf *>(atombuf_new(5, nullptr));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->a_argc, 0);
    atombuf_free(empty);
}

TEST_F(AtombufTest, TextReplacesTheBufferWithWhatItParsesInto) {
    auto *b = static_cast<t_atombuf *>(atombuf_new(0, nullptr));
    const char source[] = "set 1 2.5 word; and more after";
    t_handle text = sysmem_newhandle(static_cast<t_ptr_size>(std::strlen(source)));
    std::memcpy(*text, source, std::strlen(source)); // no terminating zero
    atombuf_text(&b, text, 14);                      // "set 1 2.5 word"
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->a_argc, 4);
    EXPECT_EQ(atom_getsym(&b->a_argv[0]), gensym("set"));
    EXPECT_EQ(atom_getlong(&b->a_argv[1]), 1);
    EXPECT_EQ(atom_getfloat(&b->a_argv[2]), 2.5);
    EXPECT_EQ(atom_getsym(&b->a_argv[3]), gensym("word"));
    atombuf_text(&b, text, 0);
    EXPECT_EQ(b->a_argc, 0);
    maxhost_fail_allocation_after(1);
    atombuf_text(&b, text, 14);
    maxhost_fail_allocation_after(0);
    ASSERT_NE(b, nullptr) << "a failed parse leaves the buffer as it was";
    EXPECT_EQ(b->a_argc, 0);
    sysmem_freehandle(text);
    atombuf_free(b);
}

} // namespace
