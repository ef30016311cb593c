// Host calls that plug-ins make everywhere, under failing allocations and odd input: they
// answer, report, and never let an exception out.
#include "allocation_faults.h"

#include "ext.h"
#include "ext_dictionary.h"
#include "ext_obex.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using faults::Allocator;

struct Posted {
    int level;
    std::string text;
};
std::vector<Posted> posted;

void Capture(void *, int level, t_object *, const char *text) {
    faults::Unarmed bookkeeping;
    posted.push_back(Posted{level, text});
}

class HostCalls : public ::testing::Test {
protected:
    void SetUp() override {
        posted.clear();
        maxhost_set_console_sink(Capture, nullptr);
    }
    void TearDown() override {
        faults::Disarm();
        maxhost_set_console_sink(nullptr, nullptr);
    }
};

TEST_F(HostCalls, GensymNeverThrows) {
    const std::string known(100, 'k'); // longer than any text kept inside a string object
    t_symbol *k = gensym(known.c_str());
    faults::Arm(Allocator::Standard, 1);
    EXPECT_EQ(gensym(known.c_str()), k) << "a known symbol is found without allocating";
    EXPECT_FALSE(faults::Disarm());

    const std::string fresh(100, 'f');
    faults::Arm(Allocator::Standard, 1);
    t_symbol *s = nullptr;
    EXPECT_NO_THROW(s = gensym(fresh.c_str()));
    EXPECT_TRUE(faults::Disarm());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s, gensym("")) << "a text that cannot be interned gives the empty symbol";
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].level, MAXHOST_ERROR);
    EXPECT_NE(gensym(fresh.c_str()), gensym("")) << "and is interned once memory is there";
}

TEST_F(HostCalls, TheEmptySymbolIsOne) {
    EXPECT_EQ(gensym(""), gensym(nullptr));
    EXPECT_STREQ(gensym("")->s_name, "");
}

TEST_F(HostCalls, PostingNeverThrows) {
    const std::string longText(2000, 'p');
    for (int level = MAXHOST_POST; level <= MAXHOST_BUG; ++level) {
        posted.clear();
        faults::Arm(Allocator::Standard, 1);
        EXPECT_NO_THROW({
            switch (level) {
            case MAXHOST_POST: object_post(nullptr, "%s", longText.c_str()); break;
            case MAXHOST_WARN: object_warn(nullptr, "%s", longText.c_str()); break;
            case MAXHOST_ERROR: object_error(nullptr, "%s", longText.c_str()); break;
            default: object_bug(nullptr, "%s", longText.c_str()); break;
            }
        });
        EXPECT_TRUE(faults::Disarm());
        ASSERT_EQ(posted.size(), 1u) << level;
        // The line's first part rather than nothing.
        EXPECT_EQ(posted[0].text, longText.substr(0, 511)) << level;
    }
}

// A dictionary may point at itself through an atom entry (which owns nothing); nesting it
// must neither loop forever nor refuse it.
TEST_F(HostCalls, ADictionaryPointingAtItselfNests) {
    const long before = maxhost_live_object_count();
    t_dictionary *inner = dictionary_new();
    t_atom self;
    atom_setobj(&self, inner);
    ASSERT_EQ(dictionary_appendatom(inner, gensym("self"), &self), MAX_ERR_NONE);
    t_dictionary *outer = dictionary_new();
    EXPECT_EQ(
        dictionary_appenddictionary(outer, gensym("inner"), reinterpret_cast<t_object *>(inner)),
        MAX_ERR_NONE);
    // Ownership loops are still refused.
    EXPECT_NE(
        dictionary_appenddictionary(inner, gensym("outer"), reinterpret_cast<t_object *>(outer)),
        MAX_ERR_NONE);
    object_free(outer);
    EXPECT_EQ(maxhost_live_object_count(), before);
}

} // namespace
