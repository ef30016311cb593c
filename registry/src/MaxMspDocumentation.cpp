/*
 * Builds the help texts for messages and attributes as constant strings, constructed once when the
 * binary loads. Plain texts are single literals; those with a repeated structure go through
 * helpers that align example lists, fill in the message name or wrap a factor in common sentences.
 * The tables and shared sentences are compile-time constants, so they are ready before these
 * strings are constructed. Code that runs during another file's static construction cannot count
 * on the strings, since C++ does not fix that order between files.
 */
#include "registry/MaxMspDocumentation.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

namespace Lumo {
namespace {

// One line of an examples list: "<m> example </m>", blanks up to a common
// column, then ": explanation <br/>".
struct Example {
    // Both pointers are borrowed: the characters must outlive the ExampleLines call that reads
    // them.
    const char *example;
    const char *explanation;
};

// Works in two passes: the first finds the longest example, the second pads each line to it. In
// formatExamples the longest is lumo3 with 5 characters, so xyz (3) is followed by 5 - 3 + 1 = 3
// blanks and lumo3 by 1, which puts the colons in one column. N comes from the array type, so a
// bare pointer does not compile.
template <std::size_t N>
vortadsp::String ExampleLines(const Example (&examples)[N]) {
    std::size_t width = 0;
    for (const Example &line : examples) {
        width = std::max(width, std::string(line.example).size());
    }
    std::string text;
    for (const Example &line : examples) {
        const std::string example(line.example);
        // width is the maximum, so the unsigned subtraction cannot wrap, and the extra 1 keeps a
        // blank before the colon on the longest line.
        text += "<m> " + example + " </m>" + std::string(width - example.size() + 1, ' ') + ": " +
                line.explanation + " <br/>";
    }
    return vortadsp::String(text.c_str());
}

// The twelve property examples of the speaker and source messages, with the
// message name left out ("2 xyz 0. 1. 0." stands for "speaker 2 xyz 0. 1. 0.").
struct PropertyExample {
    // Starts with the index, so the leading 2 in the rows below means speaker 2 or source 2 and is
    // not a coordinate.
    const char *arguments;
    const char *explanation;
};

// aed with -45 0 0.5 and ade with -45 0.5 0 give the same position, as only the order of elevation
// and distance differs. ad 45 1, ae 45 0 and az 45 also agree, since missing values default to
// distance 1 and elevation 0. az puts those two back to their defaults, while azim, dist and elev
// change one value and keep the others. Without a property name, 2 30 1 0 means azimuth 30,
// distance 1, elevation 0.
constexpr PropertyExample propertyExamples[] = {
    {"2 xyz 0. 1. 0.", "sets the x, y, z (Cartesian) position"},
    {"2 xy -1. 1.", "sets x and y, with the default z = 0"},
    {"2 aed -45 0 0.5", "sets azimuth, elevation and distance"},
    {"2 ade -45 0.5 0", "sets azimuth, distance and elevation"},
    {"2 ad 45 1", "sets azimuth and distance, with the default elevation 0"},
    {"2 ae 45 0", "sets azimuth and elevation, with the default distance 1 m"},
    {"2 az 45", "sets azimuth, with the default distance 1 m and elevation 0"},
    {"2 azim 30", "sets azimuth, and leaves elevation and distance unchanged"},
    {"2 dist 2", "sets distance, and leaves elevation and azimuth unchanged"},
    {"2 elev 10", "sets elevation, and leaves distance and azimuth unchanged"},
    {"2 30 1 0", "uses the default coordinate system (azimuth, distance, elevation)"},
    {"2 lumo3 -45 1 0", "sets azimuth, distance and elevation with the orientation of version 3"},
};

// The description of the speaker or the source message: both have the same
// syntax and the same examples.
vortadsp::String PropertyMessageDescription(const std::string &message) {
    // Owns the completed example texts. lines holds raw pointers into these strings, so they must
    // stay in place until ExampleLines has returned. A fixed array does not move its elements; a
    // growing vector could, and pointers into short strings would then dangle.
    std::string examples[std::size(propertyExamples)];
    Example lines[std::size(propertyExamples)];
    for (std::size_t i = 0; i < std::size(propertyExamples); ++i) {
        // For speaker, the row 2 az 45 becomes speaker 2 az 45, 15 characters. The longest
        // completed rows have 23, so it gets 9 blanks; with source both lengths drop by one and
        // the padding stays at 9.
        examples[i] = message + " " + propertyExamples[i].arguments;
        lines[i] = {examples[i].c_str(), propertyExamples[i].explanation};
    }
    // message fills both the prose and the syntax line, so it must be the bare word typed in the
    // patch.
    const std::string head = "the <m> " + message + " </m> message sets one " + message +
                             " property. <br/>syntax : " + message +
                             " [index] [property] [value] <br/>Examples : <br/>";
    return vortadsp::String(head.c_str()) + ExampleLines(lines);
}

// These include the message name, as a single text uses them. The longest is the rpy line with 24
// characters, so the yaw line (16) gets 9 blanks. In rpy the values follow the letters: 30. is the
// roll and 40. the yaw, the reverse of the single-angle lines.
constexpr Example listenerExamples[] = {
    {"listener xyz 0. 1. 0.", "sets the listener position in 3D Cartesian coordinates"},
    {"listener yaw 30.", "sets the yaw angle of the listener"},
    {"listener pitch 25.", "sets the pitch angle of the listener"},
    {"listener roll 40.", "sets the roll angle of the listener"},
    {"listener rpy 30. 25. 40.", "sets the roll, pitch and yaw angles of the listener"},
};

// The letters give the order of the values: azimuth 45, elevation 10 and distance 2 read 45 10 2
// in aed and 45 2 10 in ade. Shorter formats leave coordinates out: ad drops the elevation, ae the
// distance and az both.
constexpr Example formatExamples[] = {
    {"xyz", "3D Cartesian coordinates"},
    {"xy", "2D Cartesian coordinates"},
    {"aed", "azimuth, elevation, distance"},
    {"ade", "azimuth, distance, elevation"},
    {"ad", "azimuth, distance"},
    {"ae", "azimuth, elevation"},
    {"az", "azimuth"},
    {"lumo3", "azimuth, distance and elevation, with the orientation of version 3 of the package"},
};

// The nine perceptual factors share one layout; only the name and the
// sentence on what the factor represents differ.
const char *const perceptualFactorIntroduction =
    " is a perceptual factor that was derived from psychoacoustic researches on the characterization of "
    "the acoustic quality of concert halls.  <br/>";
// Begins with two breaks because the meaning sentence before it ends without one.
const char *const perceptualFactorReferences =
    " <br/> <br/> Reference(s) :  <br/>"
    "ISO 3382-1:2009, Acoustics - Measurement of room acoustic parameters in performance spaces.<br/>";

// leadingName brings its own tags and, where the sentence needs one, its article; it must not end
// in a blank, because the introduction begins with one. meaning is a full sentence placed on a new
// line. Source warmth thus opens as "The source warmth is a perceptual factor", and liveness as
// "liveness is a perceptual factor".
vortadsp::String PerceptualFactorDescription(const char *leadingName, const char *meaning) {
    // The first operand is made a String so that the + operators append to it; C++ cannot add two
    // bare character pointers.
    return vortadsp::String(leadingName) + perceptualFactorIntroduction + meaning +
           perceptualFactorReferences;
}

} // namespace

// Defined in the order in which they are listed, and so constructed in that
// order when the plug-in loads.

const vortadsp::String MaxMspDocumentation::LoudspeakersMessageDescription =
    "the <m> loudspkeakers </m> message is an alias to the <m> speakers </m> message.";

// The syntax has no index, unlike that of the single speaker message, because one message covers
// the whole layout.
const vortadsp::String MaxMspDocumentation::SpeakersMessageDescription =
    "the <m> speakers </m> message is used to set the coordinates of all the speakers at once. <br/>syntax : "
    "speakers [property] [value] <br/>";

const vortadsp::String MaxMspDocumentation::LoudspeakerMessageDescription =
    "the <m> loudspkeaker </m> message is an alias to the <m> speaker </m> message.";

// An edit to propertyExamples or to the helper changes the source text below as well.
const vortadsp::String MaxMspDocumentation::SpeakerMessageDescription =
    PropertyMessageDescription("speaker");

const vortadsp::String MaxMspDocumentation::SourceMessageDescription =
    PropertyMessageDescription("source");

// The listener syntax has no index, so the shared table, whose rows start with one, does not fit
// and this text has its own head and list.
const vortadsp::String MaxMspDocumentation::ListenerMessageDescription =
    vortadsp::String(
        "sets listener property : <m> listener [property] [value] </m> <br/>Examples : <br/>") +
    ExampleLines(listenerExamples);

const vortadsp::String MaxMspDocumentation::OpenMessageDescription =
    "opens the Graphical User Interface window. (or brings the window to front if it was already opened)";

const vortadsp::String MaxMspDocumentation::WCloseMessageDescription =
    "closes the Graphical User Interface window.";

const vortadsp::String MaxMspDocumentation::InfoMessageDescription =
    "posts information about the current state of the object in the Max window.";

const vortadsp::String MaxMspDocumentation::ClearMessageDescription =
    "clears the internal state of the object (memories of the filters and/or delay lines, internal buffers, etc.)";

// LUMO_WITH_NUM_INTERNALS also appends this text to class descriptions, after two breaks, so it
// has to read as a paragraph that stands alone. The feedback matrix is square: 8 internal channels
// mean 8 delay lines and 8 x 8 = 64 coefficients, 16 mean 256, which is why echo density and CPU
// load rise together.
const vortadsp::String MaxMspDocumentation::NumInternalsAttributeDescription =
    "The <m> numinternals </m> attribute represents the number of internal channels of the artificial "
    "reverberator. <br/> Lumo uses a Feedback Delay Network (FDN) reverberator engine. <br/> Basically this can "
    "be seen as an array of delay lines which are fed back into a mixing matrix. The <m> numinternals </m> "
    "attributes represents the size of the feedback matrix. <br/> Choosing the size of this matrix is a "
    "trade-off between CPU consumption and the echo density. <br/> Increasing the size of the matrix will "
    "generate a densier reverb tail at the expense of a higher CPU load. <br/> A typical value of 8 is a good "
    "compromise between CPU load and natural sounding reverb. A value of 16 may be useful especially when "
    "dealing with a very long reverberation time or with very percussive sound (where a smaller FDN might "
    "sometimes sounds too poor). <br/> It is recommended not to use a value below 6. ";

const vortadsp::String MaxMspDocumentation::NumChannelsAttributeDescription =
    "The <m> numchannels </m> attribute represents the number of input and output channels of the object. This  "
    "attribute must be set in the object box, when the object is instanciated; it can not be further set with a "
    "message, since  the number of signal inlets or outlets can not be changed dynamically.";

// A format added to formatExamples appears here too, and a name longer than lumo3 widens the
// padding of the other lines.
const vortadsp::String MaxMspDocumentation::OutputFormatAttributeDescription =
    vortadsp::String(
        "The <m> format </m> attribute represents the type of coordinate format used for output "
        "messages. <br/>Examples : <br/>") +
    ExampleLines(formatExamples);

// The compiler joins these adjacent literals and ignores the blank lines, so each piece needs its
// own trailing blank or break to keep words and paragraphs apart. For the speaker counts, order 3
// needs 2 x 3 + 1 = 7 speakers in hoa2d and (3 + 1)^2 = 16 in hoa3d. The binaural paragraph
// describes the same filter crossfade as the interpolationtime text, so a change to one concerns
// the other. null is both a type to choose and the fallback for an invalid configuration.
const vortadsp::String MaxMspDocumentation::PanTypeAttributeDescription =
    "This attribute defines the type of panning algorithm. <br/> <br/>"

    "<m>binaural</m> : binaural rendering for headphones. Each source is filtered with the pair of "
    "head-related transfer functions (HRTF) measured for its direction, so that the interaural time and "
    "level differences and the spectral cues of the listener's head and ears are reproduced at the two ears. "
    "The result is meant for headphone listening only. When a source moves, the filters of the new direction "
    "are crossfaded with the previous ones (see the <m>interpolationtime</m> attribute). Binaural rendering "
    "gives the most precise localisation, elevation and rear sources included, and works best with HRTFs close "
    "to those of the listener. <br/> <br/>"

    "<m>xy</m> : coincident stereo microphone pair. Two virtual directional microphones at the same point, "
    "pointing left and right, pick up each source; the image is made of level differences only, so the result "
    "stays compatible with a mono downmix. The angle between the two microphones and their directivity set the "
    "width of the stereo image. <br/>"
    "A. D. Blumlein, Improvements in and relating to sound-transmission, sound-recording and sound-reproducing "
    "systems, British Patent 394,325, 1933. <br/> <br/>"

    "<m>ms</m> : mid-side stereo microphone pair. A virtual forward-facing microphone (mid) and a virtual "
    "figure-of-eight microphone facing sideways (side) pick up each source, and the left and right channels are "
    "the sum and the difference of the two. The width of the image follows the balance between mid and side; "
    "a mid-side pair can be turned into an equivalent coincident pair and back. <br/> <br/>"

    "<m>ab</m> : spaced stereo microphone pair. Two virtual omnidirectional microphones a few tens of "
    "centimetres apart pick up each source; the image is made of time differences and, for near sources, of "
    "level differences. Moving sources therefore need delay interpolation. Spaced pairs give a wide and diffuse "
    "image, with a less precise localisation than coincident pairs and with comb filtering in a mono downmix. "
    "<br/> <br/>"

    "<m>surround</m> : pair-wise amplitude panning for the standard surround layouts, in which the front "
    "channels and the surround channels are placed at fixed angles around the listener. A source between two "
    "adjacent channels is panned as between a stereo pair; the centre channel, when there is one, takes part in "
    "the front panning. <br/> <br/>"

    "<m>panr</m> : pair-wise amplitude panning over a horizontal ring of speakers. The source is rendered by "
    "the two speakers adjacent to its azimuth, with a constant-power law between them. The elevation of the "
    "source is ignored. <br/> <br/>"

    "<m>angular</m> : amplitude panning for a horizontal layout of speakers in which the gains are computed from "
    "the angles between the source and the two adjacent speakers. It suits layouts with irregular spacing. "
    "<br/> <br/>"

    "<m>vbap2d</m> : two-dimensional Vector-Base Amplitude Panning. The source direction is written as a "
    "positive combination of the unit vectors of the pair of adjacent speakers that encloses it, and the "
    "normalised coefficients are the gains. Only the azimuth of the source is used. A source in the direction "
    "of a speaker is played by that speaker alone. <br/>"
    " <br/>"

    "<m>vbap3d</m> : three-dimensional Vector-Base Amplitude Panning. The speakers are grouped into "
    "non-overlapping triangles, and each source is rendered by the triplet of speakers whose triangle contains "
    "its direction. The triangulation is computed again whenever the speaker positions change; a source outside "
    "every triangle, for instance below a layout without low speakers, is rendered by the nearest triangle. <br/>"
    " <br/>"

    "<m>vbip</m> : Vector-Base Intensity Panning. The same triangulation as vbap3d, with the gains normalised in "
    "intensity instead of amplitude, which better suits high frequencies and wide speaker spacing. <br/> <br/>"

    "<m>subwoofers</m> : panning for a set of subwoofers. The gains follow the position of the source relative to "
    "the subwoofers, so that the low frequencies of a source come from its side of the room. <br/> <br/>"

    "<m>dbap</m> : Distance-Based Amplitude Panning in two dimensions. The gain of each speaker depends on its "
    "distance to the virtual source, with no assumption on the position of the listener; it suits irregular "
    "layouts and installations where the audience moves. A rolloff, in decibels per doubling of distance, sets "
    "how fast the gains fall with distance. <br/>"
    " <br/>"

    "<m>dbap3d</m> : Distance-Based Amplitude Panning in three dimensions. The same as dbap, with distances "
    "computed in three dimensions. <br/> <br/>"

    "<m>spcap</m> : Speaker-Placement Correction Amplitude Panning. The gain of each speaker follows the angle "
    "between the source and the speaker, and is corrected for the local density of speakers, so that uneven "
    "layouts do not pull the image towards the places where speakers are closer together. <br/> <br/>"

    "<m>bformat</m> : first-order Ambisonic encoding (B-format). Each source is encoded into the four signals W, "
    "X, Y and Z, which describe the sound field at one point and are decoded afterwards for a speaker layout or "
    "for headphones. The encoding needs no knowledge of the speaker layout. <br/>"
    " <br/>"

    "<m>hoa2d</m> : two-dimensional Higher Order Ambisonics. The sound field is encoded into circular harmonics up "
    "to the chosen order and decoded for a horizontal ring of speakers. A higher order gives a sharper image and a "
    "wider listening area, and needs more speakers: at least 2N+1 evenly spaced speakers for order N. "
    "<br/> <br/>"

    "<m>hoa3d</m> : three-dimensional Higher Order Ambisonics. The sound field is encoded into spherical "
    "harmonics up to the chosen order and decoded for a speaker layout around and above the listener. At least "
    "(N+1)^2 speakers, spread as evenly as possible over the sphere, are needed for order N. <br/> <br/>"

    "<m>nfchoa2d</m> : two-dimensional Higher Order Ambisonics with near-field compensation. Filters that depend "
    "on the distance of the source and on the radius of the speaker array are added to the encoding, so that "
    "sources inside or outside the array are rendered at their distance. <br/>"
    " <br/>"

    "<m>nfchoa3d</m> : three-dimensional Higher Order Ambisonics with near-field compensation. The same as "
    "nfchoa2d with spherical harmonics. <br/>"
    " <br/>"

    "<m>null</m> : no panning. When the panning configuration is invalid (for instance when the number of "
    "speakers does not suit the chosen type), the object falls back to a null panning that passes the incoming "
    "signals through unchanged. <br/>";

// N is not sent; it follows from the length of the list. Two sources at (1, 0, 0) and (0, 1, 0)
// are written 1. 0. 0. 0. 1. 0., six floats for N = 2.
const vortadsp::String MaxMspDocumentation::SourcespositionsAttributeDescription =
    "The <m> sourcespositions </m> attribute represents the position of the sources, stored as a list of 3D "
    "cartesian coordinates. <br/>Syntax : sourcespositions [list] <br/>Where [list] is a list of (3 x N)  floats "
    "N being the number of sources. The (3 x N) floats are expected as Cartesian coordinates.";

// Same layout as the sources list: 8 speakers take 24 floats. The two texts are separate literals,
// so a change to the syntax has to be made in both.
const vortadsp::String MaxMspDocumentation::SpeakerspositionsAttributeDescription =
    "The <m> speakerspositions </m> attribute represents the position of the speakers, stored as a list of 3D "
    "cartesian coordinates. <br/>Syntax : speakerspositions [list] <br/>Where [list] is a list of (3 x N)  floats "
    "N being the number of speakers. The (3 x N) floats are expected as Cartesian coordinates.";

const vortadsp::String MaxMspDocumentation::InterpolationtimeAttributeDescription =
    "Whenever a parameter varies, crossfade techniques are involved in order to produce a smooth result and to "
    "avoid audible clicks. The <m> interpolationtime </m> attribute is the duration of this crossfade, in "
    "milliseconds. <br/>How it acts depends on the algorithm: <br/>"
    "- for algorithms based on amplitude gains (such as VBAP), the gains move linearly from their old to their "
    "new values over the interpolation time; <br/>"
    "- for algorithms based on time delays (such as stereo AB), the delays move over the interpolation time, "
    "which gives a short pitch shift while they change; <br/>"
    "- for algorithms based on filter coefficients (such as binaural), the signal is computed with both the old "
    "and the new filters, and the two outputs are crossfaded over the interpolation time (superimposition "
    "crossfade). <br/>";

const vortadsp::String MaxMspDocumentation::SourcePresenceAttributeDescription =
    PerceptualFactorDescription(
        "The <m> source presence </m>",
        "It represents the energy of the direct sound and of the early reflections, and is linked to the perceived "
        "proximity of the source.");

const vortadsp::String MaxMspDocumentation::SourceBrillanceAttributeDescription =
    PerceptualFactorDescription(
        "The <m> source brillance </m>",
        "It represents the variation of the early sound at high frequencies compared to the mid frequencies.");

const vortadsp::String MaxMspDocumentation::SourceWarmthAttributeDescription =
    PerceptualFactorDescription(
        "The <m> source warmth </m>",
        "It represents the variation of the early sound at low frequencies compared to the mid frequencies.");

const vortadsp::String MaxMspDocumentation::RoomPresenceAttributeDescription =
    PerceptualFactorDescription(
        "The <m> room presence </m>",
        "It represents the energy of the late sound, the part of the room response that follows the early "
        "reflections.");

// Tied to the early decay and so heard during continuous sound; late reverberance below is tied to
// the late decay, heard after a stop.
const vortadsp::String MaxMspDocumentation::RunningReverberanceAttributeDescription =
    PerceptualFactorDescription(
        "The <m> running reverberance </m>",
        "It represents the reverberance heard while the sound goes on, which depends on the early decay of the room "
        "response.");

const vortadsp::String MaxMspDocumentation::EnvelopmentAttributeDescription =
    PerceptualFactorDescription(
        "<m> envelopment </m>",
        "It represents the feeling of being surrounded by the sound, which depends on the energy of the early "
        "reflections relative to the direct sound.");

const vortadsp::String MaxMspDocumentation::LateReverberanceAttributeDescription =
    PerceptualFactorDescription(
        "The <m> (late) reverberance </m>",
        "It represents the reverberation heard once the sound has stopped, which depends on the decay time of the "
        "late response.");

const vortadsp::String MaxMspDocumentation::LivenessAttributeDescription = PerceptualFactorDescription(
    "<m> liveness </m>",
    "It represents the variation of the late decay time at high frequencies compared to the mid frequencies.");

// Completes a set of four: warmth and brillance compare the early sound, heaviness and liveness
// the late decay time, at low and high frequencies respectively.
const vortadsp::String MaxMspDocumentation::HeavinessAttributeDescription = PerceptualFactorDescription(
    "<m> heaviness </m>",
    "It represents the variation of the late decay time at low frequencies compared to the mid frequencies.");

const vortadsp::String MaxMspDocumentation::WindowTileAttributeDescription =
    "The <m> windowtitle </m> attribute allows to set the title of the floating window for the user interface.";

// Starts empty and, unlike the texts above, is not const; defining a text here does not enter it
// in the map.
std::map<vortadsp::String, vortadsp::String> MaxMspDocumentation::messageMap;

} // namespace Lumo
