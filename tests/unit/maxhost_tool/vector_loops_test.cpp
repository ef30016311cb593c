// The vector loops of the signal classes (builtins/signal/vector_loops.h): whatever the
// memory layout of inputs and output (apart, output on an input, one vector for both inputs),
// the plain and the AVX2 version of a routine give exactly the samples of a plain loop.
#include "builtins/signal/vector_loops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace maxhost_tool {
namespace {

// Steps whose last bits show how they were computed: s * 1.1 - s is the rounding of the
// product (the subtraction is exact), so a version that fused the multiply and the subtraction
// into one operation, or reordered them, gives other samples.
double zipStep(double a, double b) {
    return a * 1.1 - a + b / (b == 0 ? 1 : b - 3);
}
double mapStep(double s) {
    return s * 1.1 - s;
}

MAXHOST_SIGNAL_BODY void zip_perform64(t_object *, t_object *, double **ins, long, double **outs,
                                       long, long frames, long, void *) {
    zipVectors(ins[0], ins[1], outs[0], frames, [](double a, double b) { return zipStep(a, b); });
}

MAXHOST_SIGNAL_BODY void map_perform64(t_object *, t_object *, double **ins, long, double **outs,
                                       long, long frames, long, void *) {
    mapVector(ins[0], outs[0], frames, [](double s) { return mapStep(s); });
}

// Where the inputs and the output are, as vectors of one block.
struct Layout {
    const char *name;
    int a, b, out;
};

const Layout kLayouts[] = {
    {"apart", 0, 1, 2},
    {"onto the first input", 0, 1, 0},
    {"onto the second input", 0, 1, 1},
    {"one vector for both inputs", 0, 0, 2},
    {"all one vector", 0, 0, 0},
};

const long kSizes[] = {1, 3, 8, 64, 67, 130}; // whole blocks of 64 and samples past them

double sampleAt(long i, int vector) {
    const double v = std::sin(0.37 * static_cast<double>(i) + vector) * 1e3 / (1 + i % 5);
    return i % 7 == 3 ? 0 : v; // zeros for the divisions
}

std::vector<double> run(t_perfroutine64 f, const Layout &l, long n, bool zip) {
    std::vector<double> block(static_cast<size_t>(3 * n));
    for (int v = 0; v < 3; ++v)
        for (long i = 0; i < n; ++i)
            block[static_cast<size_t>(v * n + i)] = sampleAt(i, v);
    double *ins[2] = {block.data() + l.a * n, block.data() + l.b * n};
    double *outs[1] = {block.data() + l.out * n};
    f(nullptr, nullptr, ins, zip ? 2 : 1, outs, 1, n, 0, nullptr);
    return std::vector<double>(outs[0], outs[0] + n);
}

std::vector<double> expected(const Layout &l, long n, bool zip) {
    std::vector<double> out(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i)
        out[static_cast<size_t>(i)] =
            zip ? zipStep(sampleAt(i, l.a), sampleAt(i, l.b)) : mapStep(sampleAt(i, l.a));
    return out;
}

bool sameBits(const std::vector<double> &x, const std::vector<double> &y) {
    return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

TEST(VectorLoops, EveryLayoutGivesThePlainLoopsSamplesInBothVersions) {
    struct Version {
        const char *name;
        t_perfroutine64 zip, map;
        bool available;
    };
    const Version versions[] = {
        {"plain", vector_loops_detail::plainPerform64<zip_perform64>,
         vector_loops_detail::plainPerform64<map_perform64>, true},
        {"wide", vector_loops_detail::widePerform64<zip_perform64>,
         vector_loops_detail::widePerform64<map_perform64>,
         vector_loops_detail::wideVectorsAvailable()},
    };
    for (const Version &v : versions) {
        if (!v.available)
            continue; // this processor cannot run it
        for (const Layout &l : kLayouts)
            for (long n : kSizes) {
                SCOPED_TRACE(std::string(v.name) + ", " + l.name + ", " + std::to_string(n));
                EXPECT_TRUE(sameBits(run(v.zip, l, n, true), expected(l, n, true)));
                if (l.a == l.b) { // a map has one input
                    EXPECT_TRUE(sameBits(run(v.map, l, n, false), expected(l, n, false)));
                }
            }
    }
}

} // namespace
} // namespace maxhost_tool
