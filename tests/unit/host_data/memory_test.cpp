// Pointers of the host's memory: the size each was asked for, through resizes.
#include "host_data_support.h"

#include "ext_sysmem.h"

#include <cstring>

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

} // namespace
