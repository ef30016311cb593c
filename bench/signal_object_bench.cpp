// Each signal object's cost per sample in the real host against the plain loop of its
// arithmetic (signal_object_rows.cpp), as a ratio, in one run. A row's object is timed as the
// difference between two graphs run with audio on at 44100 Hz in vectors of 64: its feeds
// alone, and its feeds with it; so the feeds and the host's work per vector cancel. Each graph
// runs in bursts of vectors through maxhost_advance (as a script's `wait`), the floor loop in as
// many vectors after each burst; the fastest burst of each counts, over a few rounds. No
// targets: rows above 2x the floor are flagged as worth a look.
//
//   signal_object_bench [NAME_SUBSTRING]
#include "audio_floor.h"
#include "audio_graph.h"
#include "signal_object_rows.h"

#include "maxhost/host.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using bench::kAudioVector;

constexpr long kBurstVectors = 64;
constexpr int kBursts = 200;
constexpr int kRounds = 5;
constexpr double kLookRatio = 2;

double nsSince(Clock::time_point t0, Clock::time_point t1) {
    return std::chrono::duration<double, std::nano>(t1 - t0).count();
}

// The patcher files of the poly~ and pfft~ rows (signal_object_rows.h), in a folder of their
// own under TMPDIR, removed when the process ends.
struct PatchFolder {
    std::string folder;
    PatchFolder() {
        const char *tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/signal-object-bench.XXXXXX";
        if (!mkdtemp(&name[0]))
            return;
        folder = name;
        write("oscillator", "cycle~ 440", "out~ 1", {{0, 0}});
        write("through", "in~ 1", "out~ 1", {{0, 0}});
        write("transform", "fftin~ 1", "fftout~ 1", {{0, 0}, {1, 1}});
        write("busy", "in~ 1", "thispoly~", {{0, 0}});
    }
    // A patcher of two boxes, cords from the first's outlets to the second's inlets.
    void write(const std::string &file, const std::string &first, const std::string &second,
               const std::vector<std::pair<int, int>> &cords) const {
        std::ofstream out(folder + "/" + file + ".maxpat");
        out << R"({"patcher": {"fileversion": 1, "boxes": [)"
            << R"({"box": {"id": "a", "maxclass": "newobj", "text": ")" << first
            << R"(", "numinlets": 2, "numoutlets": 3}},)"
            << R"({"box": {"id": "b", "maxclass": "newobj", "text": ")" << second
            << R"(", "numinlets": 2, "numoutlets": 0}}], "lines": [)";
        for (size_t i = 0; i < cords.size(); ++i)
            out << (i ? "," : "") << R"({"patchline": {"source": ["a", )" << cords[i].first
                << R"(], "destination": ["b", )" << cords[i].second << "]}}";
        out << "]}}";
    }
    ~PatchFolder() {
        std::error_code ignored;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ignored);
    }
    PatchFolder(const PatchFolder &) = delete;
    PatchFolder &operator=(const PatchFolder &) = delete;
};

// The floor's inputs: each feed's vectors for one burst, one row after another per channel.
struct FloorInputs {
    std::vector<std::vector<double>> channels; // kBurstVectors * kAudioVector samples each

    explicit FloorInputs(const std::vector<bench::Feed> &feeds) {
        std::mt19937_64 random(1);
        std::uniform_real_distribution<double> noise(-1, 1);
        for (const bench::Feed &f : feeds)
            for (long c = 0; c < f.channels; ++c) {
                std::vector<double> v(static_cast<size_t>(kBurstVectors * kAudioVector));
                double phase = 0;
                for (double &s : v) {
                    switch (f.kind) {
                    case bench::FeedKind::Constant: s = f.value; break;
                    case bench::FeedKind::Noise: s = noise(random); break;
                    case bench::FeedKind::Ramp:
                        s = phase;
                        phase += f.value / bench::kAudioRate;
                        phase -= static_cast<double>(static_cast<long>(phase));
                        break;
                    }
                }
                channels.push_back(std::move(v));
            }
    }
};

struct Timing {
    double host = std::numeric_limits<double>::max();  // ns per vector, graph
    double floor = std::numeric_limits<double>::max(); // ns per vector, floor loop
    bool ok = false;
};

// Makes the row's graph (with the object when `with_object`), runs it and keeps the fastest
// burst; with the object, the floor's fastest burst too.
Timing runGraph(const bench::SignalRow &row, bool with_object) {
    Timing t;
    bench::AudioGraph g;
    for (const std::string &box : row.setup)
        g.box(box);
    std::vector<t_object *> feeds;
    for (const bench::Feed &f : row.feeds)
        feeds.push_back(g.box(f.box));
    if (with_object) {
        t_object *x = g.box(row.object);
        for (size_t i = 0; i < feeds.size(); ++i)
            g.connect(feeds[i], 0, x, row.feeds[i].inlet);
        if (!row.after.empty())
            g.connect(x, 0, g.box(row.after), 0);
        for (const auto &m : row.messages)
            g.send(x, m.first, m.second);
    }
    if (!g.ok() || maxhost_dsp_start(bench::kAudioRate, kAudioVector) != MAX_ERR_NONE)
        return t;
    const double burst_ms = kBurstVectors * kAudioVector * 1000.0 / bench::kAudioRate;
    maxhost_advance(burst_ms); // every buffer at its working size
    FloorInputs inputs(row.feeds);
    bench::FloorLoop floor = row.floor();
    std::vector<std::vector<double>> scratch(bench::kFloorOutputs,
                                             std::vector<double>(kAudioVector));
    double *outs[bench::kFloorOutputs];
    for (int c = 0; c < bench::kFloorOutputs; ++c)
        outs[c] = scratch[static_cast<size_t>(c)].data();
    // One more than the inputs, so that a row without feeds still gets an array (of nullptr).
    std::vector<const double *> ins(inputs.channels.size() + 1);
    for (int b = 0; b < kBursts; ++b) {
        const long first = maxhost_dsp_vector_index();
        const auto t0 = Clock::now();
        maxhost_advance(burst_ms);
        const auto t1 = Clock::now();
        const long ran = maxhost_dsp_vector_index() - first;
        if (ran <= 0)
            return t;
        t.host = std::min(t.host, nsSince(t0, t1) / static_cast<double>(ran));
        if (!with_object)
            continue;
        const auto t2 = Clock::now();
        for (long v = 0; v < ran; ++v) {
            const long at = (v % kBurstVectors) * kAudioVector;
            for (size_t c = 0; c < inputs.channels.size(); ++c)
                ins[c] = inputs.channels[c].data() + at;
            floor(ins.data(), outs);
            benchmark::DoNotOptimize(outs[0]); // also a memory clobber: the outputs are kept
        }
        const auto t3 = Clock::now();
        t.floor = std::min(t.floor, nsSince(t2, t3) / static_cast<double>(ran));
    }
    t.ok = true;
    return t;
}

} // namespace

int main(int argc, char **argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    static const PatchFolder patches;
    const std::vector<bench::SignalRow> rows =
        bench::signalRows(patches.folder.empty() ? std::string(".") : patches.folder);
    std::printf("Signal objects: each object's ns per sample in maxhost (its graph minus its "
                "feeds alone), against the plain loop of its arithmetic in double; vectors of "
                "%d at %g Hz\n",
                kAudioVector, bench::kAudioRate);
    std::vector<std::pair<double, std::string>> ratios;
    int unmeasured = 0;
    for (const bench::SignalRow &row : rows) {
        if (!only.empty() && row.name.find(only) == std::string::npos)
            continue;
        Timing base, whole;
        for (int r = 0; r < kRounds; ++r) {
            const Timing b = runGraph(row, false);
            const Timing w = runGraph(row, true);
            base.ok = b.ok;
            whole.ok = w.ok;
            if (!b.ok || !w.ok)
                break;
            base.host = std::min(base.host, b.host);
            whole.host = std::min(whole.host, w.host);
            whole.floor = std::min(whole.floor, w.floor);
        }
        if (!base.ok || !whole.ok) {
            std::printf("%s: not measured (the graph could not be made or run)\n",
                        row.name.c_str());
            ++unmeasured;
            continue;
        }
        // A cost below the timer's reach shows as 0, not as a negative difference.
        const double host = std::max(0.0, whole.host - base.host) / kAudioVector;
        const double floor = whole.floor / kAudioVector;
        const double ratio = floor > 0 ? host / floor : 0;
        std::printf("%s: %.3f ns/sample, floor %.3f ns/sample, ratio %.2f%s%s%s\n",
                    row.name.c_str(), host, floor, ratio,
                    ratio > kLookRatio ? "  <- worth a look" : "", row.note.empty() ? "" : "  (",
                    row.note.empty() ? "" : (row.note + ")").c_str());
        ratios.emplace_back(ratio, row.name);
    }
    if (ratios.empty())
        return unmeasured ? 1 : 0;
    std::vector<std::pair<double, std::string>> sorted = ratios;
    std::sort(sorted.begin(), sorted.end());
    long above = std::count_if(sorted.begin(), sorted.end(),
                               [](const auto &r) { return r.first > kLookRatio; });
    std::printf("Summary: %zu objects measured, %d not; median ratio %.2f, highest %.2f (%s); %ld "
                "above %gx the floor\n",
                sorted.size(), unmeasured, sorted[sorted.size() / 2].first, sorted.back().first,
                sorted.back().second.c_str(), above, kLookRatio);
    return unmeasured ? 1 : 0;
}
