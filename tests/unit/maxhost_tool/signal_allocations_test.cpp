// The built-in signal classes allocate nothing per vector once audio runs: a graph of every
// one of them, every perform routine of the operators among them, computes a thousand vectors
// while every operator new and host block of the process is counted; and with the scheduler
// between the vectors, clocks re-armed at every tick (metro, snapshot~, meter~, number~, a
// line~ ramp's end) allocate nothing either.
#include "builtins/builtin_classes.h"
#include "ext.h"
#include "ext_obex.h"
#include "counted_allocations.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using counted_allocations::AllocationsSince;
using counted_allocations::BoxGraph;
using counted_allocations::makeBox;

void sendFloat(t_object *x, double v) {
    t_atom a;
    atom_setfloat(&a, v);
    maxhost_send(x, 0, gensym("float"), 1, &a);
}

TEST(SignalAllocations, NonePerVectorOnceAudioRuns) {
    maxhost_tool::registerBuiltinClasses();
    BoxGraph graph;
    t_object *osc = graph.add(makeBox("cycle~", {440}));
    t_object *ramp = graph.add(makeBox("phasor~", {3}));
    t_object *noise = graph.add(makeBox("noise~"));
    t_object *line = graph.add(makeBox("line~"));
    t_object *sig = graph.add(makeBox("sig~", {0.5, 0.25}));
    t_object *adc = graph.add(makeBox("adc~"));
    t_object *filter = graph.add(makeBox("onepole~", {1000}));
    t_object *number = graph.add(makeBox("number~"));
    t_object *dac = graph.add(makeBox("dac~"));
    maxhost_connect(osc, 0, filter, 0);
    maxhost_connect(noise, 0, filter, 1);
    t_object *last = filter;
    for (const char *op : {"+~", "-~", "*~", "/~", "!-~", "!/~"}) {
        t_object *both = graph.add(makeBox(op));
        maxhost_connect(last, 0, both, 0);
        maxhost_connect(ramp, 0, both, 1);
        t_object *scalar = graph.add(makeBox(op, {2}));
        maxhost_connect(both, 0, scalar, 0);
        last = scalar;
    }
    maxhost_connect(line, 0, last, 0);
    maxhost_connect(sig, 1, number, 0);
    maxhost_connect(adc, 1, osc, 1);
    maxhost_connect(last, 0, graph.add(makeBox("snapshot~", {5})), 0);
    maxhost_connect(last, 0, graph.add(makeBox("meter~")), 0);
    maxhost_connect(last, 0, dac, 0);
    maxhost_connect(number, 0, dac, 1);
    maxhost_probe_outlet(last, 0, 64);

    // Numbers into the line~ and number~ ramps, and into the operators that take them.
    sendFloat(line, 1);
    sendFloat(number, 3);
    t_object *constants = graph.add(makeBox("-~", {1}));
    t_object *left = graph.add(makeBox("/~"));
    maxhost_connect(ramp, 0, left, 1);
    sendFloat(constants, 4);
    sendFloat(left, 4);
    maxhost_connect(constants, 0, dac, 0);
    maxhost_connect(left, 0, dac, 0);

    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_run_vectors(1), MAX_ERR_NONE); // the chain is compiled by now
    const AllocationsSince counted;
    ASSERT_EQ(maxhost_dsp_run_vectors(1000), MAX_ERR_NONE);
    EXPECT_TRUE(counted.none());
}

TEST(SignalAllocations, NoneWhileClocksTickBetweenVectors) {
    maxhost_tool::registerBuiltinClasses();
    BoxGraph graph;
    t_object *osc = graph.add(makeBox("cycle~", {440}));
    t_object *metro = graph.add(makeBox("metro", {1}));
    t_object *snapshot = graph.add(makeBox("snapshot~", {2}));
    t_object *meter = graph.add(makeBox("meter~"));
    t_object *number = graph.add(makeBox("number~"));
    t_object *line = graph.add(makeBox("line~"));
    maxhost_connect(osc, 0, snapshot, 0);
    maxhost_connect(osc, 0, meter, 0);
    maxhost_connect(osc, 0, number, 0);
    maxhost_connect(metro, 0, snapshot, 0);
    maxhost_connect(line, 0, graph.add(makeBox("dac~")), 0);

    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    t_atom on;
    atom_setlong(&on, 1);
    maxhost_send(metro, 0, gensym("int"), 1, &on);
    ASSERT_EQ(maxhost_advance(50), MAX_ERR_NONE); // every clock has been set once by now
    const AllocationsSince counted;
    ASSERT_EQ(maxhost_advance(1500), MAX_ERR_NONE);
    EXPECT_TRUE(counted.none());
}

} // namespace
