// mc.pack~, mc.unpack~, mc.combine~ and mc.interleave~ allocate nothing per vector once audio
// runs: a graph of all four, with a number into mc.pack~ between vectors, computes a thousand
// vectors while every operator new and host block of the process is counted.
#include "builtins/builtin_classes.h"
#include "ext.h"
#include "counted_allocations.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using counted_allocations::AllocationsSince;
using counted_allocations::BoxGraph;
using counted_allocations::makeBox;

TEST(McChannelsAllocations, NonePerVectorOnceAudioRuns) {
    maxhost_tool::registerBuiltinClasses();
    BoxGraph graph;
    t_object *osc = graph.add(makeBox("cycle~", {440}));
    t_object *level = graph.add(makeBox("sig~", {0.5}));
    t_object *pack = graph.add(makeBox("mc.pack~", {3}));
    t_object *combine = graph.add(makeBox("mc.combine~", {2}));
    t_object *interleave = graph.add(makeBox("mc.interleave~", {2}));
    t_object *unpack = graph.add(makeBox("mc.unpack~", {8}));
    maxhost_connect(osc, 0, pack, 0);
    maxhost_connect(level, 0, pack, 1);
    maxhost_connect(pack, 0, combine, 0);
    maxhost_connect(osc, 0, combine, 1);
    maxhost_connect(combine, 0, interleave, 0);
    maxhost_connect(pack, 0, interleave, 1);
    maxhost_connect(interleave, 0, unpack, 0);
    maxhost_connect(unpack, 7, graph.add(makeBox("dac~")), 0);
    ASSERT_EQ(maxhost_probe_outlet(unpack, 5, 64), MAX_ERR_NONE);

    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_run_vectors(1), MAX_ERR_NONE);
    t_atom value;
    atom_setfloat(&value, 0.25);
    const AllocationsSince counted;
    ASSERT_EQ(maxhost_dsp_run_vectors(500), MAX_ERR_NONE);
    maxhost_send(pack, 2, gensym("float"), 1, &value);
    ASSERT_EQ(maxhost_dsp_run_vectors(500), MAX_ERR_NONE);
    EXPECT_TRUE(counted.none());
    // combine holds osc, level, 0.25, osc and pack osc, level, 0.25; interleaved: osc, osc,
    // level, level, 0.25, 0.25, osc. The sixth channel is the number sent.
    double last[64];
    ASSERT_EQ(maxhost_probe_read(unpack, 5, 64, last), 64);
    EXPECT_EQ(last[0], 0.25);
}

} // namespace
