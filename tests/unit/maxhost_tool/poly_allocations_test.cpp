// Once audio runs, a poly~ allocates nothing per vector: the chains of its voices are made by
// the first vector, and a thousand more are counted (operator new of every module and the
// host's own blocks). And a poly~ made while memory runs out, at each allocation in turn, is
// made or refused, never a crash or a leak.
#include "builtins/builtin_classes.h"
#include "ext.h"
#include "counted_allocations.h"
#include "maxhost/host.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using counted_allocations::AllocationsSince;

t_object *makeBox(const char *cls, long ac, t_atom *av) {
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym(cls), ac, av));
}

// A voice: a tone from `in 1`, and half of in~ 1, into out~ 1; a thispoly~ busy from `in 1`.
void writeVoicePatch(const ScratchFolder &folder) {
    std::ofstream(folder / "voice.maxpat") << R"({"patcher": {"fileversion": 1, "boxes": [
        {"box": {"id": "note", "maxclass": "newobj", "text": "in 1", "numinlets": 0, "numoutlets": 1}},
        {"box": {"id": "osc", "maxclass": "newobj", "text": "cycle~ 440", "numinlets": 2, "numoutlets": 1}},
        {"box": {"id": "in", "maxclass": "newobj", "text": "in~ 1", "numinlets": 1, "numoutlets": 1}},
        {"box": {"id": "half", "maxclass": "newobj", "text": "*~ 0.5", "numinlets": 2, "numoutlets": 1}},
        {"box": {"id": "busy", "maxclass": "newobj", "text": "thispoly~", "numinlets": 1, "numoutlets": 2}},
        {"box": {"id": "out", "maxclass": "newobj", "text": "out~ 1", "numinlets": 1, "numoutlets": 0}}],
        "lines": [
        {"patchline": {"source": ["note", 0], "destination": ["osc", 0]}},
        {"patchline": {"source": ["note", 0], "destination": ["busy", 0]}},
        {"patchline": {"source": ["in", 0], "destination": ["half", 0]}},
        {"patchline": {"source": ["osc", 0], "destination": ["out", 0]}},
        {"patchline": {"source": ["half", 0], "destination": ["out", 0]}}]}})";
}

// The patcher's name is a symbol made beforehand: the test's own allocations must not be the
// ones that fail.
t_object *makePoly(t_symbol *patcher) {
    t_atom args[2];
    atom_setsym(args, patcher);
    atom_setlong(args + 1, 4);
    return makeBox("poly~", 2, args);
}

void quiet(void *, int, t_object *, const char *) {}

TEST(PolyAllocations, NonePerVectorOnceAudioRuns) {
    maxhost_tool::registerBuiltinClasses();
    ScratchFolder folder("maxhost-poly-allocations");
    ASSERT_TRUE(folder.made());
    writeVoicePatch(folder);
    t_symbol *voice = gensym((folder / "voice").c_str());
    t_atom level;
    atom_setfloat(&level, 0.25);
    t_object *source = makeBox("sig~", 1, &level);
    t_object *poly = makePoly(voice);
    ASSERT_TRUE(source && poly);
    ASSERT_EQ(maxhost_connect(source, 0, poly, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_probe_outlet(poly, 0, 64), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    maxhost_dsp_run_vectors(1); // the voices' chains are compiled by now
    t_atom note[1];
    atom_setlong(note, 220);
    const AllocationsSince counted;
    maxhost_dsp_run_vectors(500);
    maxhost_send(poly, 0, gensym("note"), 1, note); // voice 1 to 220 Hz and busy
    maxhost_dsp_run_vectors(500);
    EXPECT_TRUE(counted.none());
    // The voices ran: four tones from phase 0 and four halves of 0.25 add up at the start of
    // the next compile, read here as the peak of the last vector being at most 4.5.
    double last[64];
    ASSERT_EQ(maxhost_probe_read(poly, 0, 64, last), 64);
    double peak = 0;
    for (double v : last)
        peak = v > peak ? v : peak;
    EXPECT_GT(peak, 0.5);
    EXPECT_LE(peak, 4.5);
    maxhost_dsp_stop();
    object_free(poly);
    object_free(source);
}

// Audio on and off with the poly~ that was made, if any, and the poly~ freed.
void runAndFree(t_object *poly) {
    if (!poly)
        return;
    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    maxhost_dsp_run_vectors(2);
    maxhost_dsp_stop();
    object_free(poly);
}

TEST(PolyAllocations, MadeOrRefusedWhateverAllocationFails) {
    maxhost_tool::registerBuiltinClasses();
    ScratchFolder folder("maxhost-poly-failures");
    ASSERT_TRUE(folder.made());
    writeVoicePatch(folder);
    t_symbol *voice = gensym((folder / "voice").c_str());
    maxhost_set_console_sink(quiet, nullptr);
    long refused = 0, swept = 0;
    for (long n = 1;; ++n, ++swept) {
        replaced_new::FailAt(n);
        t_object *poly = makePoly(voice);
        const bool failed = replaced_new::StopFailing();
        refused += poly == nullptr;
        runAndFree(poly);
        if (!failed)
            break;
    }
    EXPECT_GT(swept, 50);
    EXPECT_GT(refused, 0);
    // Still made whole afterwards: nothing of a failed one is left opening.
    t_object *poly = makePoly(voice);
    EXPECT_NE(poly, nullptr);
    if (poly)
        object_free(poly);
    maxhost_set_console_sink(nullptr, nullptr);
}

} // namespace
