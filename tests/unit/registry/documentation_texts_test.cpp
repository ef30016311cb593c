// Texts the registry must answer word for word, the descriptions composed
// from the shared reverberator text, and the life of the character texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "registry/External.h"
#include "registry/MaxMspDocumentation.h"
#include "registry/MaxMspExternalDocumentation.h"

namespace
{

using namespace Lumo;
using Documentation = MaxMspExternalDocumentation;

std::string Digest(const char* name) { return Documentation::GetClassDigestAsString(name).Str(); }
std::string SeeAlso(const char* name) { return Documentation::GetClassSeeAlsoAsString(name).Str(); }
std::string Description(const char* name) { return Documentation::GetClassDescriptionAsString(name).Str(); }

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(RenameTexts, AreExact)
{
    const char* const digest = "Rename and route source or speaker messages.";
    const char* const seeAlso = "lumo.viewer, route, lumo.converter";
    const char* const description = "lumo.rename allows to easily rename source or speaker messages. This can also "
                                    "be useful to route or duplicate messages.";

    EXPECT_EQ(Digest("lumo.rename"), digest);
    EXPECT_EQ(SeeAlso("lumo.rename"), seeAlso);
    EXPECT_EQ(Description("lumo.rename"), description);
    EXPECT_STREQ(Documentation::GetClassDigest("lumo.rename"), digest);
    EXPECT_STREQ(Documentation::GetClassSeeAlso("lumo.rename"), seeAlso);
    EXPECT_STREQ(Documentation::GetClassDescription("lumo.rename"), description);

    const External::Rename rename;
    EXPECT_EQ(rename.GetType(), MaxMspExternal::Rename);
    EXPECT_EQ(rename.GetClassDigest().Str(), digest);
}

TEST(QuotedTexts, AreAnsweredAsWritten)
{
    // Empty lists, repeated names, own aliases and the one digest without a
    // final period are part of the texts.
    const struct
    {
        const char* name;
        std::string (*text)(const char*);
        const char* expected;
    } cases[] = {
        {"lumo.shell", SeeAlso, ""},
        {"lumo.version", SeeAlso, ""},
        {"lumo.dcfilter~", SeeAlso, ""},
        {"lumo.transform", SeeAlso,
         "lumo.translate, lumo.rotate, lumo.viewer, lumo.distance, lumo.converter, lumo.viewer.embedded, lumo.rotate"},
        {"lumo.edc", SeeAlso, "lumo.edc.embedded, lumo.mixingtime.embedded, lumo.mixingtime"},
        {"lumo.viewer", SeeAlso,
         "lumo.viewer.embedded, lumo.converter, lumo.rel2abs, lumo.distance, lumo.abs2rel, lumo.oper, lumo.transform"},
        {"lumo.viewer.embedded", SeeAlso,
         "lumo.viewer, lumo.converter, lumo.rel2abs, lumo.distance, lumo.abs2rel, lumo.oper, lumo.transform"},
        {"lumo.hoatransform", Digest, "Ambisonic sound field transformations"},
        {"lumo.hoatransform~", Digest, "Ambisonic sound field transformations."},
        {"lumo.version", Digest, "Checks for Lumo~ updates."},
        {"vortaverb~.control", Digest, "Control interface for vortaverb~."},
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.text(testCase.name), testCase.expected);
    }
}

TEST(ViewerTexts, DifferOnlyInTheFirstSeeAlsoName)
{
    EXPECT_EQ(Digest("lumo.viewer"), "Sources and speakers visualization and manipulation.");
    EXPECT_EQ(Digest("lumo.viewer.embedded"), Digest("lumo.viewer"));
    EXPECT_EQ(Description("lumo.viewer.embedded"), Description("lumo.viewer"));
    EXPECT_EQ(SeeAlso("lumo.viewer").substr(SeeAlso("lumo.viewer").find(',')),
              SeeAlso("lumo.viewer.embedded").substr(SeeAlso("lumo.viewer.embedded").find(',')));
}

TEST(ComposedDescriptions, EndWithTheSharedNumInternalsText)
{
    const std::string shared = MaxMspDocumentation::NumInternalsAttributeDescription.Str();
    ASSERT_TRUE(EndsWith(shared, "It is recommended not to use a value below 6. "));

    const struct
    {
        const char* name;
        const char* ownTextEnd;
    } rows[] = {
        {"lumo.cluster~", "\"internal channels\" (<m>  numinternals </m> attribute of lumo.lumo~ object)"},
        {"lumo.early~", "\"internal channels\" (<m>  numinternals </m> attribute of lumo.lumo~ object)"},
        {"lumo.reverb~", "\"internal channels\" (<m>  numinternals </m> attribute of lumo.lumo~ object)"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const std::string description = Description(row.name);
        EXPECT_EQ(description.rfind(row.name, 0), 0u) << "begins with the box name";
        EXPECT_TRUE(EndsWith(description, std::string(row.ownTextEnd) + "<br/><br/>" + shared)) << description;
        EXPECT_EQ(Description(row.name), description) << "each call composes the same text";
    }
}

TEST(CharacterTexts, StayValidUntilTheSameOperationIsCalledAgain)
{
    const char* const digest = Documentation::GetClassDigest("lumo.rename");
    const char* const seeAlso = Documentation::GetClassSeeAlso("lumo.viewer");
    // The other two operations and the string operations leave them alone.
    Documentation::GetClassDescription("lumo.reverb~");
    Documentation::GetClassDigestAsString("lumo.zpplot");
    Documentation::GetClassSeeAlsoAsString("lumo.zpplot");

    EXPECT_STREQ(digest, "Rename and route source or speaker messages.");
    EXPECT_STREQ(seeAlso,
                 "lumo.viewer.embedded, lumo.converter, lumo.rel2abs, lumo.distance, lumo.abs2rel, lumo.oper, "
                 "lumo.transform");
}

TEST(SharedDocumentation, MessageMapStaysEmpty)
{
    Documentation::GetClassDescription("lumo.reverb~");
    EXPECT_TRUE(MaxMspDocumentation::messageMap.empty());
}

} // namespace
