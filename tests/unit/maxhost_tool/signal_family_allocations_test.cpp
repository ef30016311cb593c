// The signal generators, conversions and routing classes allocate nothing per vector once
// audio runs: a graph of all of them, each perform routine they choose from (signal and
// number inlets), computes a thousand vectors while every operator new and host block of the
// process is counted; edge~'s and curve~'s clocks, set from their perform routines, are among
// them.
#include "builtins/builtin_classes.h"
#include "ext.h"
#include "ext_obex.h"
#include "counted_allocations.h"
#include "maxhost/host.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using counted_allocations::AllocationsSince;
using counted_allocations::BoxGraph;
using counted_allocations::makeBox;

TEST(SignalFamilyAllocations, NonePerVectorOnceAudioRuns) {
    maxhost_tool::registerBuiltinClasses();
    BoxGraph graph;
    t_object *osc = graph.add(makeBox("cycle~", {50}));
    t_object *ramp = graph.add(makeBox("phasor~", {30}));
    t_object *pink = graph.add(makeBox("pink~"));
    t_object *count = graph.add(makeBox("count~", {0, 100, 1}));
    t_object *click = graph.add(makeBox("click~", {1, 0.5}));
    t_object *dac = graph.add(makeBox("dac~"));
    // Each class with its inlets as signals, and another with nothing connected: its number
    // forms.
    struct Case {
        const char *name;
        long inlets;
        std::vector<double> args;
        bool signalOut;
    };
    const Case cases[] = {
        {"mtof~", 1, {}, true},          {"ftom~", 1, {}, true},
        {"dbtoa~", 1, {}, true},         {"atodb~", 1, {}, true},
        {"clip~", 3, {-0.5, 0.5}, true}, {"sah~", 2, {0.1}, true},
        {"thresh~", 3, {0, 0.5}, true},  {"change~", 1, {}, true},
        {"slide~", 3, {4, 8}, true},     {"rampsmooth~", 1, {16, 4}, true},
        {"zerox~", 1, {0.5}, true},      {"mstosamps~", 1, {}, true},
        {"sampstoms~", 1, {}, true},     {"edge~", 1, {}, false},
        {"dspstate~", 1, {}, false},
    };
    for (const Case &c : cases) {
        t_object *withSignals = graph.add(makeBox(c.name, c.args));
        t_object *withNumbers = graph.add(makeBox(c.name, c.args));
        // edge~ sees count~ go to 0 and back every 100 samples: its clock is set again and again.
        maxhost_connect(c.signalOut ? osc : count, 0, withSignals, 0);
        for (long inlet = 1; inlet < c.inlets; ++inlet)
            maxhost_connect(ramp, 0, withSignals, inlet);
        if (c.signalOut) {
            maxhost_connect(withSignals, 0, dac, 0);
            maxhost_connect(withNumbers, 0, dac, 1);
        }
    }
    t_object *selector = graph.add(makeBox("selector~", {3, 2}));
    t_object *selectorSignal = graph.add(makeBox("selector~", {3}));
    t_object *gate = graph.add(makeBox("gate~", {3, 2}));
    t_object *gateSignal = graph.add(makeBox("gate~", {3}));
    t_object *choice = graph.add(makeBox("*~", {4}));
    maxhost_connect(ramp, 0, choice, 0);
    for (t_object *s : {selector, selectorSignal}) {
        maxhost_connect(osc, 0, s, 1);
        maxhost_connect(pink, 0, s, 2);
        maxhost_connect(count, 0, s, 3);
        maxhost_connect(s, 0, dac, 1);
    }
    maxhost_connect(choice, 0, selectorSignal, 0);
    for (t_object *g : {gate, gateSignal}) {
        maxhost_connect(click, 0, g, 1);
        maxhost_connect(g, 2, dac, 0);
    }
    maxhost_connect(choice, 0, gateSignal, 0);
    maxhost_connect(graph.add(makeBox("ezadc~")), 0, graph.add(makeBox("ezdac~")), 0);
    // curve~ bent segments, programmed again at every end (its bang outlet back into it).
    t_object *curve = graph.add(makeBox("curve~", {0, 0.5}));
    t_object *again = graph.add(makeBox("message", {1, 20, 0.5, 0, 20, -0.5}));
    maxhost_connect(curve, 1, again, 0);
    maxhost_connect(again, 0, curve, 0);
    maxhost_connect(curve, 0, dac, 0);
    t_atom start[2];
    atom_setfloat(start, 1);
    atom_setfloat(start + 1, 20);
    maxhost_probe_outlet(gateSignal, 1, 64);

    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    maxhost_send(curve, 0, gensym("list"), 2, start);
    ASSERT_EQ(maxhost_advance(50), MAX_ERR_NONE); // the chain compiled, every clock set once
    const AllocationsSince counted;
    ASSERT_EQ(maxhost_advance(1500), MAX_ERR_NONE);
    EXPECT_TRUE(counted.none());
}

} // namespace
