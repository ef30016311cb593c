// The name map starts empty and is filled once, by whichever operation comes
// first. Kept alone in its executable so that no other test fills it earlier.

#include <gtest/gtest.h>

#include "registry/MaxMspExternal.h"
#include "registry/MaxMspExternalDocumentation.h"

namespace {

using namespace Lumo;

TEST(ExternalMap, IsEmptyUntilFirstUseThenHolds149NamesForGood) {
    EXPECT_TRUE(MaxMspExternal::externalMap.empty());

    // A text operation fills the map on its own.
    EXPECT_STREQ(MaxMspExternalDocumentation::GetClassDigest("lumo.rename"),
                 "Rename and route source or speaker messages.");
    EXPECT_EQ(MaxMspExternal::externalMap.size(), 149u);

    MaxMspExternal::initExternalMap();
    EXPECT_EQ(MaxMspExternal::GetExternal("lumo.zpplot"), 143);
    EXPECT_EQ(MaxMspExternal::externalMap.size(), 149u);
}

} // namespace
