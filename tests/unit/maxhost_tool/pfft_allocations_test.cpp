// Once audio runs, a pfft~ allocates nothing per vector: its frames, transforms and the chain
// of its patcher are made by the first vector, and a thousand more are counted (operator new
// of every module and the host's own blocks). And a pfft~ made while memory runs out, at each
// allocation in turn, is made or refused, never a crash or a leak.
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

void writeScalePatch(const ScratchFolder &folder) {
    std::ofstream(folder / "scale.maxpat") << R"({"patcher": {"fileversion": 1, "boxes": [
        {"box": {"id": "in", "maxclass": "newobj", "text": "fftin~ 1", "numinlets": 1, "numoutlets": 3}},
        {"box": {"id": "re", "maxclass": "newobj", "text": "*~ 0.5", "numinlets": 2, "numoutlets": 1}},
        {"box": {"id": "im", "maxclass": "newobj", "text": "*~ 0.5", "numinlets": 2, "numoutlets": 1}},
        {"box": {"id": "out", "maxclass": "newobj", "text": "fftout~ 1", "numinlets": 2, "numoutlets": 0}}],
        "lines": [
        {"patchline": {"source": ["in", 0], "destination": ["re", 0]}},
        {"patchline": {"source": ["in", 1], "destination": ["im", 0]}},
        {"patchline": {"source": ["re", 0], "destination": ["out", 0]}},
        {"patchline": {"source": ["im", 0], "destination": ["out", 1]}}]}})";
}

// The patcher's name is a symbol made beforehand: the test's own allocations must not be the
// ones that fail.
t_object *makePfft(t_symbol *patcher) {
    t_atom args[3];
    atom_setsym(args, patcher);
    atom_setlong(args + 1, 256);
    atom_setlong(args + 2, 4);
    return makeBox("pfft~", 3, args);
}

void quiet(void *, int, t_object *, const char *) {}

TEST(PfftAllocations, NonePerVectorOnceAudioRuns) {
    maxhost_tool::registerBuiltinClasses();
    ScratchFolder folder("maxhost-pfft-allocations");
    ASSERT_TRUE(folder.made());
    writeScalePatch(folder);
    t_symbol *scale = gensym((folder / "scale").c_str());
    t_atom tone;
    atom_setfloat(&tone, 440.0);
    t_object *source = makeBox("cycle~", 1, &tone);
    t_object *pfft = makePfft(scale);
    ASSERT_TRUE(source && pfft);
    ASSERT_EQ(maxhost_connect(source, 0, pfft, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_probe_outlet(pfft, 0, 64), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    maxhost_dsp_run_vectors(1); // the chain inside is compiled by now
    const AllocationsSince counted;
    maxhost_dsp_run_vectors(1000);
    EXPECT_TRUE(counted.none());
    // The frames ran: a 440 Hz tone at half its level comes out.
    double last[64];
    ASSERT_EQ(maxhost_probe_read(pfft, 0, 64, last), 64);
    double peak = 0;
    for (double v : last)
        peak = v > peak ? v : peak;
    EXPECT_NEAR(peak, 0.5, 0.01);
    maxhost_dsp_stop();
    object_free(pfft);
    object_free(source);
}

// Audio on and off with the pfft~ that was made, if any, and the pfft~ freed.
void runAndFree(t_object *pfft) {
    if (!pfft)
        return;
    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    maxhost_dsp_run_vectors(2);
    maxhost_dsp_stop();
    object_free(pfft);
}

TEST(PfftAllocations, MadeOrRefusedWhateverAllocationFails) {
    maxhost_tool::registerBuiltinClasses();
    ScratchFolder folder("maxhost-pfft-failures");
    ASSERT_TRUE(folder.made());
    writeScalePatch(folder);
    t_symbol *scale = gensym((folder / "scale").c_str());
    maxhost_set_console_sink(quiet, nullptr);
    // Each operator new (the host's objects and blocks too), failing in turn, until one is
    // made with none failing.
    long refused = 0, swept = 0;
    for (long n = 1;; ++n, ++swept) {
        replaced_new::FailAt(n);
        t_object *pfft = makePfft(scale);
        const bool failed = replaced_new::StopFailing();
        refused += pfft == nullptr;
        runAndFree(pfft);
        if (!failed)
            break;
    }
    EXPECT_GT(swept, 50);
    EXPECT_GT(refused, 0);
    maxhost_set_console_sink(nullptr, nullptr);
}

} // namespace
