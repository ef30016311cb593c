// Names and values the registry does not know, and the two values that have
// a box name but no documentation class.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "stderr_capture.h"
#include "registry/MaxMspExternal.h"
#include "registry/MaxMspExternalDocumentation.h"

namespace {

using namespace Lumo;
using Documentation = MaxMspExternalDocumentation;

// Not in the catalogue: the lookup is exact and case-sensitive.
const char *const unknownNames[] = {
    "lumo.nothing", "Lumo.rename",  "lumo.rename ",      " lumo.rename",          "lumo.Rename",
    "rename",       "lumo.rename~", "lumo.edc.Embedded", "lumo.viewer.embedded ", "",
};

// The lookup answers 0 for a name it does not know, which is also the value of lumo.abs2rel. The
// printed line is what tells the two cases apart.
TEST(UnknownName, GetExternalPrintsOneConsoleLineAndAnswersZero) {
    for (const char *name : unknownNames) {
        SCOPED_TRACE(std::string("'") + name + "'");
        // Starts at a nonzero value, so the 0 checked below must come from the call.
        MaxMspExternal::Type type = MaxMspExternal::Version;
        const std::string console = StderrOf([&] { type = MaxMspExternal::GetExternal(name); });
        EXPECT_EQ(type, 0);
        // Searches within the output, so other text may surround the message. The closing newline
        // makes blanks at the end of a name count, as in "lumo.rename ".
        EXPECT_NE(console.find(std::string("unknwon external : ") + name + "\n"), std::string::npos)
            << console;
    }
}

// Value 0 has a documentation class, so these operations must not pass the 0 of a failed lookup on
// to create: the texts of lumo.abs2rel would appear.
TEST(UnknownName, TextOperationsAnswerEmptyTextsSilently) {
    for (const char *name : unknownNames) {
        SCOPED_TRACE(std::string("'") + name + "'");
        const std::string console = StderrOf([&] {
            EXPECT_TRUE(Documentation::GetClassDigestAsString(name).IsEmpty());
            EXPECT_TRUE(Documentation::GetClassSeeAlsoAsString(name).IsEmpty());
            EXPECT_TRUE(Documentation::GetClassDescriptionAsString(name).IsEmpty());
            // The answer must be an empty text and not null, since EXPECT_STREQ tells the two
            // apart.
            EXPECT_STREQ(Documentation::GetClassDigest(name), "");
            EXPECT_STREQ(Documentation::GetClassSeeAlso(name), "");
            EXPECT_STREQ(Documentation::GetClassDescription(name), "");
        });
        EXPECT_EQ(console, "");
    }
}

// Catches a lookup that inserts the missing name, as operator[] on a standard map would.
TEST(UnknownName, LeavesTheMapAt149Entries) {
    for (const char *name : unknownNames) {
        // Captured just to keep the expected message out of the test output.
        StderrOf([&] { MaxMspExternal::GetExternal(name); });
        Documentation::GetClassDigestAsString(name);
    }
    MaxMspExternal::initExternalMap();
    EXPECT_EQ(MaxMspExternal::externalMap.size(), 149u);
}

// Such a name is found, so no message appears, yet its texts are empty like those of an unknown
// name.
TEST(ValueWithoutClass, HasAValueButNoDocumentation) {
    const struct {
        const char *name;
        int value;
    } rows[] = {{"lumo.frequencyresponse.embedded", 43}, {"lumo.mixingtime.embedded", 75}};

    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        MaxMspExternal::Type type{};
        const std::string console = StderrOf([&] {
            type = MaxMspExternal::GetExternal(row.name);
            EXPECT_TRUE(Documentation::GetClassDigestAsString(row.name).IsEmpty());
            EXPECT_TRUE(Documentation::GetClassSeeAlsoAsString(row.name).IsEmpty());
            EXPECT_STREQ(Documentation::GetClassDescription(row.name), "");
        });
        EXPECT_EQ(type, row.value);
        EXPECT_EQ(console, "");
        EXPECT_EQ(Documentation::create(type), nullptr);
    }
}

TEST(Create, AnswersNullForValuesWithoutAClass) {
    // -1 and 144 lie just outside 0 to 143; the extremes of the 32-bit range
    // guard the unsigned comparison.
    const std::int32_t values[] = {-1, 144, 43, 75, INT32_MIN, INT32_MAX};
    // Seen as unsigned, -1 becomes 4294967295, far above 143, so one upper bound can reject
    // negative values too.
    for (const std::int32_t value : values) {
        SCOPED_TRACE(value);
        const MaxMspExternal::Type type = static_cast<MaxMspExternal::Type>(value);
        EXPECT_EQ(Documentation::create(type), nullptr);
    }
}

TEST(Create, FirstAndLastValuesHaveTheirClass) {
    // Both ends of the range, plus 96, the value of lumo.rename.
    for (const std::int32_t value : {0, 96, 143}) {
        SCOPED_TRACE(value);
        const std::unique_ptr<Documentation> documentation(
            Documentation::create(static_cast<MaxMspExternal::Type>(value)));
        ASSERT_NE(documentation, nullptr);
        EXPECT_EQ(documentation->GetType(), value);
    }
}

} // namespace
