// Texts the registry must answer word for word, the descriptions composed
// from the shared reverberator text, and the life of the character texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "registry/External.h"
#include "registry/MaxMspDocumentation.h"
#include "registry/MaxMspExternalDocumentation.h"

namespace {

using namespace Lumo;
using Documentation = MaxMspExternalDocumentation;

// This helper and the next two return a std::string of their own, so a result stays usable
// whatever is called afterwards. They share one signature, which lets the tables below store them
// as function pointers.
std::string Digest(const char *name) {
    return Documentation::GetClassDigestAsString(name).Str();
}
// An empty result has two possible causes: a box without related names, such as lumo.shell, or a
// name that the registry does not know.
std::string SeeAlso(const char *name) {
    return Documentation::GetClassSeeAlsoAsString(name).Str();
}
// Gives the whole description, including any shared text that the registry appends, so
// expectations must cover both parts.
std::string Description(const char *name) {
    return Documentation::GetClassDescriptionAsString(name).Str();
}

// Compares the tail of text with end. The length check has to come first: the subtraction is
// unsigned, so a longer end would wrap to a huge position and compare would throw. With "abcdef"
// and "def" it compares three characters from position 3. An empty end matches every text, so
// callers must make sure that theirs has content.
bool EndsWith(const std::string &text, const std::string &end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Reads the texts of one box by several routes: the string operations, the character operations
// and, for the digest, an object built directly. All are held against the same literals, so a
// route that alters the text cannot hide behind another.
TEST(RenameTexts, AreExact) {
    const char *const digest = "Rename and route source or speaker messages.";
    const char *const seeAlso = "lumo.viewer, route, lumo.converter";
    const char *const description =
        "lumo.rename allows to easily rename source or speaker messages. This can also "
        "be useful to route or duplicate messages.";

    // The left side is a std::string, so this compares contents even though digest is a pointer.
    EXPECT_EQ(Digest("lumo.rename"), digest);
    EXPECT_EQ(SeeAlso("lumo.rename"), seeAlso);
    EXPECT_EQ(Description("lumo.rename"), description);
    // Both sides are character pointers here. EXPECT_STREQ compares the characters, where
    // EXPECT_EQ would compare the addresses.
    EXPECT_STREQ(Documentation::GetClassDigest("lumo.rename"), digest);
    EXPECT_STREQ(Documentation::GetClassSeeAlso("lumo.rename"), seeAlso);
    EXPECT_STREQ(Documentation::GetClassDescription("lumo.rename"), description);

    // Made without a name lookup or create, which shows that the class carries its value and text
    // by itself. The const object also requires both methods to be callable on a const instance.
    const External::Rename rename;
    EXPECT_EQ(rename.GetType(), MaxMspExternal::Rename);
    EXPECT_EQ(rename.GetClassDigest().Str(), digest);
}

// Fixes single texts whose wording is easy to tidy by mistake. The literals are what the registry
// must answer, so a correction to a spelling or a repeated name, such as the second lumo.rotate in
// the lumo.transform list, makes this test fail.
TEST(QuotedTexts, AreAnsweredAsWritten) {
    // Empty lists, repeated names, own aliases and the one digest without a
    // final period are part of the texts.
    const struct {
        const char *name;
        // Selects which text the row checks by pointing at Digest or SeeAlso, so one loop serves
        // both kinds.
        std::string (*text)(const char *);
        const char *expected;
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
        {"vortaverb~", Digest, "Room reverberator."},
        {"lumo.smpte~", SeeAlso, ""},
        {"lumo.ruvedifplayer~", SeeAlso, ""},
        {"lumo.zpplot", SeeAlso,
         "cascade~, lumo.cascadeconverter, biquad~, filtergraph~, lumo.frequencyresponse, lumo.eq~, "
         "lumo.eq~.control, lumo.hlshelf~, lumo.hlshelf~.control, filtergraph~, cascade~, lumo.hlshelf2cascade"},
        {"lumo.waveform", SeeAlso, "waveform~, buffer~, lumo.waveform.embedded"},
        {"lumo.hoa~", SeeAlso,
         "lumo.pan~, lumo.decoder~, lumo.hoatransform~, lumo.hoasorting~, lumo.hoaconverter~, "
         "lumo.hoatransform, lumo.harmonics"},
        {"lumo.pingpong~", SeeAlso,
         "lumo.taptout~, delay~, lumo.delay~, lumo.xdelay~, lumo.xtapout~, tapin~, tapout~"},
        {"lumo.slide~", SeeAlso, "slide~, rampsmooth~, lumo.rampsmooth~"},
        {"lumo.zlsmooth", SeeAlso, "lumo.slide~, slide, slide~, lumo.rampsmooth~"},
        {"lumo.smk~", SeeAlso,
         "lumo.sweep~, lumo.mls~, lumo.ir.infos, lumo.waveform~, lumo.edc, lumo.mixingtime, lumo.rtconv~"},
        {"lumo.times~", SeeAlso,
         "times~, *~, lumo.plus~, gain~, lumo.meter~, lumo.diagmatrix~, lumo.matrix~"},
        {"lumo.compressor~", SeeAlso,
         "lumo.limiter~, lumo.noisegate~, lumo.clip~, lumo.softclipping~, omx.peaklim~, omx.comp~"},
        {"lumo.softclipping~", SeeAlso,
         "omx.peaklim~, omx.comp~, lumo.limiter~, lumo.clip~, lumo.deltaclip~"},
        {"lumo.oscroute", SeeAlso, "route, OSC-route"},
        {"lumo.cluster~", Digest,
         "Second stage of the Lumo room module. Generates diffuse reflections."},
        {"lumo.early~", Digest,
         "First stage of the Lumo room module. Generates early reflections."},
        {"lumo.reverb~", Digest, "Late reverberation."},
        {"lumo.lumo~", Digest, "Le Tessaleur."},
        {"lumo.lumo_~", Digest, "Tessaleur with low-level messaging."},
        {"lumo.conv~", Digest, "Realtime convolution."},
        {"lumo.rtconv~", Digest, "Realtime convolution."},
        {"lumo.fixnan", Digest, "Filters out NaN or Inf."},
        {"lumo.fixnan~", Digest, "Filters out NaN or Inf."},
        {"lumo.matrix~.control", Digest, "Control interface for lumo.matrix~ or matrix~."},
        {"lumo.matrixctrl", Digest, "Control interface for lumo.matrix~ or matrix~."},
        {"lumo.tapout~", Digest, "Multiple tapout from a delay line."},
        {"lumo.xtapout~", Digest, "Multiple tapout from a delay line."},
    };
    for (const auto &testCase : cases) {
        // Several boxes occur in two rows, lumo.version for instance, so the trace gives the name
        // and the compared text shows which kind failed.
        SCOPED_TRACE(testCase.name);
        // Calls the helper chosen by the row with the name of that row, and compares whole texts,
        // so an extra blank or period counts as a difference.
        EXPECT_EQ(testCase.text(testCase.name), testCase.expected);
    }
}

// The two viewer boxes have separate values and classes, so nothing but this test ties their texts
// together. The plain viewer is fixed by literals, and the embedded one is then compared with it.
TEST(ViewerTexts, DifferOnlyInTheFirstSeeAlsoName) {
    EXPECT_EQ(Digest("lumo.viewer"), "Sources and speakers visualization and manipulation.");
    EXPECT_EQ(
        Description("lumo.viewer"),
        "lumo.viewer is a 2D graphical representation of the spatial sound scene.<br/>lumo.viewer allows you "
        "to manipulate the sound sources or the speakers positions.");
    EXPECT_EQ(Digest("lumo.viewer.embedded"), Digest("lumo.viewer"));
    EXPECT_EQ(Description("lumo.viewer.embedded"), Description("lumo.viewer"));
    // Cuts both lists at their first comma and compares the rest, which starts with ",
    // lumo.converter" in both. The heads differ because each box names the other one. A list
    // without a comma would make find answer npos, and substr would throw, which also fails the
    // test.
    EXPECT_EQ(SeeAlso("lumo.viewer").substr(SeeAlso("lumo.viewer").find(',')),
              SeeAlso("lumo.viewer.embedded").substr(SeeAlso("lumo.viewer.embedded").find(',')));
}

// Three reverberator boxes end their descriptions with one shared paragraph. The first loop checks
// how the pieces are joined, and the second fixes the complete result.
TEST(ComposedDescriptions, EndWithTheSharedNumInternalsText) {
    // Read from the registry instead of repeated as a literal, so these checks concern the
    // joining. The wording of the paragraph is fixed in a later test.
    const std::string shared = MaxMspDocumentation::NumInternalsAttributeDescription.Str();
    // Guards the checks below: an empty shared text would make them pass without showing that
    // anything was appended. The trailing blank belongs to the text.
    ASSERT_TRUE(EndsWith(shared, "It is recommended not to use a value below 6. "));

    const struct {
        const char *name;
        // The last words of the box's own text, directly before the separator. It shows that the
        // shared paragraph follows the own text with nothing in between but the two breaks.
        const char *ownTextEnd;
    } rows[] = {
        {"lumo.cluster~",
         "\"internal channels\" (<m>  numinternals </m> attribute of lumo.lumo~ object)"},
        {"lumo.early~",
         "\"internal channels\" (<m>  numinternals </m> attribute of lumo.lumo~ object)"},
        {"lumo.reverb~",
         "\"internal channels\" (<m>  numinternals </m> attribute of lumo.lumo~ object)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string description = Description(row.name);
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // for a matching prefix and npos otherwise.
        EXPECT_EQ(description.rfind(row.name, 0), 0u) << "begins with the box name";
        // Expects own ending, two breaks and shared paragraph in that order, with nothing after
        // them.
        EXPECT_TRUE(EndsWith(description, std::string(row.ownTextEnd) + "<br/><br/>" + shared))
            << description;
        // A second call must not build on the first. If the composition appended to a stored text,
        // the paragraph would appear twice here.
        EXPECT_EQ(Description(row.name), description) << "each call composes the same text";
    }

    // The own texts in full, as they come before the shared one.
    const struct {
        const char *name;
        // Holds everything before the separator, without the separator itself, since the loop adds
        // it.
        const char *ownText;
    } ownTexts[] = {
        {"lumo.cluster~",
         "lumo.cluster~ corresponds to the second processing stage in the lumo room module.<br/>It generates a "
         "diffuse set of reflections from the incoming early reflection stage.<br/><br/>When using lumo.cluster~ "
         "inside a reverberator engine, the number of delayed channels (<m>numchannels</m> attribute) corresponds "
         "to the number of \"internal channels\" (<m>  numinternals </m> attribute of lumo.lumo~ object)"},
        {"lumo.early~",
         "lumo.early~ corresponds to the first processing stage in the lumo room module.It generates first order "
         "discrete echoes.<br/><br/>When using lumo.early~ inside a reverberator engine, the number of delayed "
         "channels (<m>numchannels</m> attribute) corresponds to the number of \"internal channels\" (<m>  "
         "numinternals </m> attribute of lumo.lumo~ object)"},
        {"lumo.reverb~",
         "lumo.reverb~ generates late reverberation from an echo bus using a feedback delay network.<br/>When "
         "using lumo.reverb~ inside a reverberator engine, the number of delayed channels (<m>numchannels</m> "
         "attribute) corresponds to the number of \"internal channels\" (<m>  numinternals </m> attribute of "
         "lumo.lumo~ object)"},
    };
    for (const auto &row : ownTexts) {
        SCOPED_TRACE(row.name);
        // Equality of the whole text catches changes in the middle, which the prefix and suffix
        // checks above let through.
        EXPECT_EQ(Description(row.name), std::string(row.ownText) + "<br/><br/>" + shared);
    }
}

// The character operations answer a pointer to text that the caller does not own. The test holds
// one pointer from each of two operations, calls other operations, then reads the pointers again.
TEST(CharacterTexts, StayValidUntilTheSameOperationIsCalledAgain) {
    // Kept as a bare pointer on purpose. Copying it into a std::string would make the later
    // comparison pass whatever happened to the text behind it.
    const char *const digest = Documentation::GetClassDigest("lumo.rename");
    const char *const seeAlso = Documentation::GetClassSeeAlso("lumo.viewer");
    // The other two operations and the string operations leave them alone.
    Documentation::GetClassDescription("lumo.reverb~");
    // Uses another box than the pointers above, so if a string operation shared their storage, the
    // old text would be replaced by a visibly different one.
    Documentation::GetClassDigestAsString("lumo.zpplot");
    Documentation::GetClassSeeAlsoAsString("lumo.zpplot");

    // No further GetClassDigest or GetClassSeeAlso call may be placed ahead of these checks,
    // because the validity tested here ends with the next call of the same operation.
    EXPECT_STREQ(digest, "Rename and route source or speaker messages.");
    EXPECT_STREQ(
        seeAlso,
        "lumo.viewer.embedded, lumo.converter, lumo.rel2abs, lumo.distance, lumo.abs2rel, lumo.oper, "
        "lumo.transform");
}

// Reads the shared texts directly, without going through a box name. A change to one of them is
// reported here under its own name, instead of as a difference inside some composed description.
TEST(SharedDocumentation, ShortTextsAreWordForWord) {
    // The shared texts that are short enough to be fixed whole, odd spellings and doubled
    // blanks included.
    const struct {
        const char *name;
        // A reference, so the row looks at the registry's own string and makes no copy. The
        // strings outlive this local table.
        const vortadsp::String &text;
        const char *expected;
    } cases[] = {
        {"LoudspeakersMessageDescription", MaxMspDocumentation::LoudspeakersMessageDescription,
         "the <m> loudspkeakers </m> message is an alias to the <m> speakers </m> message."},
        {"SpeakersMessageDescription", MaxMspDocumentation::SpeakersMessageDescription,
         "the <m> speakers </m> message is used to set the coordinates of all the speakers at once. "
         "<br/>syntax : speakers [property] [value] <br/>"},
        {"LoudspeakerMessageDescription", MaxMspDocumentation::LoudspeakerMessageDescription,
         "the <m> loudspkeaker </m> message is an alias to the <m> speaker </m> message."},
        {"OpenMessageDescription", MaxMspDocumentation::OpenMessageDescription,
         "opens the Graphical User Interface window. (or brings the window to front if it was already opened)"},
        {"WCloseMessageDescription", MaxMspDocumentation::WCloseMessageDescription,
         "closes the Graphical User Interface window."},
        {"InfoMessageDescription", MaxMspDocumentation::InfoMessageDescription,
         "posts information about the current state of the object in the Max window."},
        {"ClearMessageDescription", MaxMspDocumentation::ClearMessageDescription,
         "clears the internal state of the object (memories of the filters and/or delay lines, internal "
         "buffers, etc.)"},
        {"NumChannelsAttributeDescription", MaxMspDocumentation::NumChannelsAttributeDescription,
         "The <m> numchannels </m> attribute represents the number of input and output channels of the object. "
         "This  attribute must be set in the object box, when the object is instanciated; it can not be further "
         "set with a message, since  the number of signal inlets or outlets can not be changed dynamically."},
        {"SourcespositionsAttributeDescription",
         MaxMspDocumentation::SourcespositionsAttributeDescription,
         "The <m> sourcespositions </m> attribute represents the position of the sources, stored as a list of 3D "
         "cartesian coordinates. <br/>Syntax : sourcespositions [list] <br/>Where [list] is a list of (3 x N)  "
         "floats N being the number of sources. The (3 x N) floats are expected as Cartesian coordinates."},
        {"SpeakerspositionsAttributeDescription",
         MaxMspDocumentation::SpeakerspositionsAttributeDescription,
         "The <m> speakerspositions </m> attribute represents the position of the speakers, stored as a list of "
         "3D cartesian coordinates. <br/>Syntax : speakerspositions [list] <br/>Where [list] is a list of (3 x N)"
         "  floats N being the number of speakers. The (3 x N) floats are expected as Cartesian coordinates."},
        {"WindowTileAttributeDescription", MaxMspDocumentation::WindowTileAttributeDescription,
         "The <m> windowtitle </m> attribute allows to set the title of the floating window for the user "
         "interface."},
        {"NumInternalsAttributeDescription", MaxMspDocumentation::NumInternalsAttributeDescription,
         "The <m> numinternals </m> attribute represents the number of internal channels of the artificial "
         "reverberator. <br/> Lumo uses a Feedback Delay Network (FDN) reverberator engine. <br/> Basically this "
         "can be seen as an array of delay lines which are fed back into a mixing matrix. The <m> numinternals "
         "</m> attributes represents the size of the feedback matrix. <br/> Choosing the size of this matrix is a "
         "trade-off between CPU consumption and the echo density. <br/> Increasing the size of the matrix will "
         "generate a densier reverb tail at the expense of a higher CPU load. <br/> A typical value of 8 is a "
         "good compromise between CPU load and natural sounding reverb. A value of 16 may be useful especially "
         "when dealing with a very long reverberation time or with very percussive sound (where a smaller FDN "
         "might sometimes sounds too poor). <br/> It is recommended not to use a value below 6. "},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.text.Str(), testCase.expected);
    }

    // The speaker and source texts share their head and their examples, the name swapped.
    const std::string speaker = MaxMspDocumentation::SpeakerMessageDescription.Str();
    // Both messages are long, so only their opening parts are fixed as literals and the rest stays
    // unchecked here.
    const std::string source = MaxMspDocumentation::SourceMessageDescription.Str();
    const std::string speakerHead =
        "the <m> speaker </m> message sets one speaker property. <br/>syntax : "
        "speaker [index] [property] [value] <br/>Examples : <br/>";
    const std::string sourceHead =
        "the <m> source </m> message sets one source property. <br/>syntax : "
        "source [index] [property] [value] <br/>Examples : <br/>";
    // Matches at position 0 only, so the expected head has to open the message. The full text is
    // printed on failure because the comparison itself would show just a position.
    EXPECT_EQ(speaker.rfind(speakerHead, 0), 0u) << speaker;
    EXPECT_EQ(source.rfind(sourceHead, 0), 0u) << source;
}

// Requires that using the documentation leaves messageMap without entries.
TEST(SharedDocumentation, MessageMapStaysEmpty) {
    // This description includes a shared text, so the shared documentation has been used before
    // the map is examined.
    Documentation::GetClassDescription("lumo.reverb~");
    EXPECT_TRUE(MaxMspDocumentation::messageMap.empty());
}

} // namespace
