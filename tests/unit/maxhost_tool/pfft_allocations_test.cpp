// Once audio runs, a pfft~ allocates nothing per vector: its frames, transforms and the chain
// of its patcher are made by the first vector, and a thousand more are counted (operator new
// of every module and the host's own blocks).
#include "builtins/builtin_classes.h"
#include "ext.h"
#include "maxhost/host.h"
#include "replaced_operator_new.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

t_object *makeBox(const char *cls, long ac, t_atom *av) {
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym(cls), ac, av));
}

TEST(PfftAllocations, NonePerVectorOnceAudioRuns) {
    maxhost_tool::register_builtin_classes();
    ScratchFolder folder("maxhost-pfft-allocations");
    ASSERT_TRUE(folder.made());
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
    t_atom tone;
    atom_setfloat(&tone, 440.0);
    t_atom args[3];
    atom_setsym(args, gensym((folder / "scale").c_str()));
    atom_setlong(args + 1, 256);
    atom_setlong(args + 2, 4);
    t_object *source = makeBox("cycle~", 1, &tone);
    t_object *pfft = makeBox("pfft~", 3, args);
    ASSERT_TRUE(source && pfft);
    ASSERT_EQ(maxhost_connect(source, 0, pfft, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_probe_outlet(pfft, 0, 64), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    maxhost_dsp_run_vectors(1); // the chain inside is compiled by now
    const long before = replaced_new::AllocationCount();
    const long hostBefore = maxhost_allocation_count();
    maxhost_dsp_run_vectors(1000);
    EXPECT_EQ(replaced_new::AllocationCount() - before, 0);
    EXPECT_EQ(maxhost_allocation_count() - hostBefore, 0);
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

} // namespace
