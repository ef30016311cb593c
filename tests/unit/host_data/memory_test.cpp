// Pointers of the host's memory: the size each was asked for, through resizes.
#include "host_data_support.h"

#include "ext_strings.h"
#include "ext_sysmem.h"

#include <cstring>
#include <string>

namespace {

using Memory = HostDataTest;

// The answer is the size asked for, not what the allocator rounded it up to: an external that
// sizes a table by it must read no further than it wrote.
TEST_F(Memory, PointerSizeIsTheSizeAskedFor) {
    struct Case {
        t_ptr_size first, resized;
        bool clear;
    };
    const Case cases[] = {{3, 5, false}, {0, 17, true}, {100, 1, false}, {24, 4000, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        char *p = c.clear ? sysmem_newptrclear(c.first) : sysmem_newptr(c.first);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(sysmem_ptrsize(p), c.first);
        std::memset(p, 'x', c.first);
        p = c.clear ? sysmem_resizeptrclear(p, c.resized) : sysmem_resizeptr(p, c.resized);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(sysmem_ptrsize(p), c.resized);
        if (c.clear) {
            for (t_ptr_size i = c.first; i < c.resized; ++i)
                ASSERT_EQ(p[i], 0) << i;
        }
        sysmem_freeptr(p);
    }
    EXPECT_EQ(sysmem_ptrsize(nullptr), 0u);
    char *fresh = sysmem_resizeptr(nullptr, 9); // a null block is a new one
    EXPECT_EQ(sysmem_ptrsize(fresh), 9u);
    sysmem_freeptr(fresh);
}

// Bytes put before a handle's content, also when they come from that very block.
TEST_F(Memory, BytesGoBeforeAHandlesContent) {
    t_handle h = sysmem_newhandle(0);
    ASSERT_EQ(sysmem_ptrandhand(const_cast<char *>("world"), h, 5), MAX_ERR_NONE);
    ASSERT_EQ(sysmem_ptrbeforehand(const_cast<char *>("hello "), h, 6), MAX_ERR_NONE);
    ASSERT_EQ(sysmem_ptrbeforehand(*h, h, 2), MAX_ERR_NONE); // "he" from its own block
    ASSERT_EQ(sysmem_handlesize(h), 13u);
    EXPECT_EQ(std::string(*h, 13), "hehello world");
    sysmem_freehandle(h);
}

// Pascal strings: a length byte, then the characters; a C string longer than 255 is cut.
TEST_F(Memory, PascalStringsCopyTheirLength) {
    unsigned char p[256], q[256];
    char c[256];
    ctopcpy(p, const_cast<char *>("abc"));
    EXPECT_EQ(p[0], 3);
    pstrcpy(q, p);
    ptoccpy(c, q);
    EXPECT_STREQ(c, "abc");
    const std::string longer(300, 'x');
    ctopcpy(p, const_cast<char *>(longer.c_str()));
    EXPECT_EQ(p[0], 255);
}

} // namespace
