// The filters, delays and transforms allocate nothing per vector once audio runs: a graph of
// every one of them, each perform routine among them (numbers and signals at their parameter
// inlets, fixed and signal taps, a frame transformed every vector), computes a thousand vectors
// while every operator new and host block of the process is counted.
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

TEST(SignalFiltersAllocations, NonePerVectorOnceAudioRuns) {
    maxhost_tool::registerBuiltinClasses();
    BoxGraph graph;
    t_object *osc = graph.add(makeBox("cycle~", {440}));
    t_object *parameter = graph.add(makeBox("sig~", {200}));
    t_object *dac = graph.add(makeBox("dac~"));
    // Each filter twice: numbers only, and a signal at a parameter inlet.
    const struct {
        const char *name;
        std::vector<double> args;
        long inlet;
    } filters[] = {{"biquad~", {0.5, 0.25, 0.125, -0.5, 0.25}, 4},
                   {"lores~", {1000, 0.5}, 1},
                   {"reson~", {0.5, 1000, 2}, 2},
                   {"svf~", {1000, 0.5}, 1}};
    t_object *last = osc;
    for (const auto &f : filters) {
        t_object *numbers = graph.add(makeBox(f.name, f.args));
        t_object *signals = graph.add(makeBox(f.name, f.args));
        maxhost_connect(last, 0, numbers, 0);
        maxhost_connect(numbers, 0, signals, 0);
        maxhost_connect(parameter, 0, signals, f.inlet);
        last = signals;
    }
    t_object *delay = graph.add(makeBox("delay~", {100, 30}));
    maxhost_connect(last, 0, delay, 0);
    t_object *tapin = graph.add(makeBox("tapin~", {50}));
    t_object *tapout = graph.add(makeBox("tapout~", {5, 10}));
    t_object *ms = graph.add(makeBox("sig~", {7.5}));
    maxhost_connect(delay, 0, tapin, 0);
    maxhost_connect(tapin, 0, tapout, 0);
    maxhost_connect(ms, 0, tapout, 1);
    t_object *fft = graph.add(makeBox("fft~", {64}));
    t_object *ifft = graph.add(makeBox("ifft~", {64}));
    maxhost_connect(tapout, 0, fft, 0);
    maxhost_connect(tapout, 1, fft, 1);
    maxhost_connect(fft, 0, ifft, 0);
    maxhost_connect(fft, 1, ifft, 1);
    maxhost_connect(ifft, 0, dac, 0);
    maxhost_probe_outlet(ifft, 0, 64);

    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_run_vectors(1), MAX_ERR_NONE); // the chain is compiled by now
    const AllocationsSince counted;
    ASSERT_EQ(maxhost_dsp_run_vectors(1000), MAX_ERR_NONE);
    EXPECT_TRUE(counted.none());
}

} // namespace
