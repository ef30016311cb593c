// Audio in the real host: signal graphs of the host's built-in classes, made as a patch makes
// them (object_new_typed, patch cords), run with audio on at 44100 Hz in vectors of 64 the way
// a script's `wait` runs them (maxhost_advance: each vector, then the clocks due within it).
// Each graph is measured in bursts, alternating with the floor (audio_floor.h: the same
// arithmetic as plain loops in double), and the allocations made while it runs are counted.
// The same graphs in Pure Data are timed by pd_audio_peer.py; audio_report.py puts them side
// by side. Also: the time to compile the chain of 10 000 and 100 000 boxes.
#include "allocation_count.h"
#include "audio_floor.h"
#include "audio_graph.h"

#include "maxhost/host.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kOscillators = 64;
constexpr int kChain = 200;
constexpr long kBurstVectors = 128;

using Graph = bench::AudioGraph;

std::string number(double v) {
    return bench::numberText(v);
}

void build_sig(Graph &g) {
    g.box("sig~ 0");
}

void build_oscillators(Graph &g) {
    t_object *dac = g.box("dac~");
    for (int i = 0; i < kOscillators; ++i)
        g.connect(g.box("cycle~ " + number(bench::oscillator_frequency(i))), 0, dac, 0);
}

void build_metro_line(Graph &g) {
    t_object *metro = g.box("metro 1");
    t_object *counter = g.box("counter 0 1");
    t_object *ramp = g.box("message $1 1");
    t_object *line = g.box("line~");
    t_object *dac = g.box("dac~");
    g.connect(metro, 0, counter, 0);
    g.connect(counter, 0, ramp, 0);
    g.connect(ramp, 0, line, 0);
    g.connect(line, 0, dac, 0);
    if (metro)
        maxhost_send(metro, 0, gensym("bang"), 0, nullptr);
}

void build_chain(Graph &g) {
    t_object *last = g.box("cycle~ 440");
    for (int i = 0; i < kChain; ++i) {
        t_object *gain = g.box("*~ 0.999");
        g.connect(last, 0, gain, 0);
        last = gain;
    }
    g.connect(last, 0, g.box("dac~"), 0);
}

void build_one_poles(Graph &g) {
    t_object *dac = g.box("dac~");
    for (int i = 0; i < kOscillators; ++i) {
        t_object *osc = g.box("cycle~ " + number(bench::oscillator_frequency(i)));
        t_object *pole = g.box("onepole~ 1000");
        t_object *gain = g.box("*~ 0.5");
        g.connect(osc, 0, pole, 0);
        g.connect(pole, 0, gain, 0);
        g.connect(gain, 0, dac, 0);
    }
}

// A poly~ of 64 voices, each a cycle~ (its frequency through `in 1`) into out~ 1: the 64
// oscillators of build_oscillators, each in a voice's own chain, summed by the poly~. The
// voice's patcher file is written into a folder of its own under TMPDIR.
void build_poly(Graph &g) {
    // Removed when the process ends.
    struct VoiceFolder {
        std::string folder;
        VoiceFolder() {
            const char *tmp = std::getenv("TMPDIR");
            std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/lumo-audio-bench.XXXXXX";
            if (!mkdtemp(&name[0]))
                return;
            folder = name;
            std::ofstream(folder + "/voice.maxpat") << R"({"patcher": {"fileversion": 1, "boxes": [
                {"box": {"id": "f", "maxclass": "newobj", "text": "in 1", "numinlets": 0, "numoutlets": 1}},
                {"box": {"id": "osc", "maxclass": "newobj", "text": "cycle~", "numinlets": 2, "numoutlets": 1}},
                {"box": {"id": "out", "maxclass": "newobj", "text": "out~ 1", "numinlets": 1, "numoutlets": 0}}],
                "lines": [
                {"patchline": {"source": ["f", 0], "destination": ["osc", 0]}},
                {"patchline": {"source": ["osc", 0], "destination": ["out", 0]}}]}})";
        }
        ~VoiceFolder() {
            std::error_code ignored;
            if (!folder.empty())
                std::filesystem::remove_all(folder, ignored);
        }
    };
    static const VoiceFolder made;
    const std::string voice = made.folder.empty() ? std::string() : made.folder + "/voice";
    if (voice.empty()) {
        g.markFailed();
        return;
    }
    t_object *poly = g.box("poly~ " + voice + " " + number(kOscillators));
    g.connect(poly, 0, g.box("dac~"), 0);
    if (!poly)
        return;
    for (int i = 0; i < kOscillators; ++i) {
        t_atom a;
        atom_setlong(&a, i + 1);
        maxhost_send(poly, 0, gensym("target"), 1, &a);
        atom_setfloat(&a, bench::oscillator_frequency(i));
        maxhost_send(poly, 0, gensym("float"), 1, &a);
    }
}

using FloorStep = std::function<void(bench::FloorGraphs &, double *)>;

// Bursts of kBurstVectors vectors of the graph (through maxhost_advance, as `wait` runs them)
// alternating with as many vectors of the floor; the fastest burst of each counts.
void run_graph(benchmark::State &state, void (*build)(Graph &), const FloorStep &floor_step) {
    Graph graph;
    build(graph);
    if (!graph.ok()) {
        state.SkipWithError("the graph could not be made");
        return;
    }
    if (maxhost_dsp_start(bench::kAudioRate, bench::kAudioVector) != MAX_ERR_NONE) {
        state.SkipWithError("audio did not start");
        return;
    }
    const double burst_ms = kBurstVectors * bench::kAudioVector * 1000.0 / bench::kAudioRate;
    maxhost_advance(burst_ms); // the chain and every buffer at their working size
    bench::FloorGraphs floor;
    alignas(64) double out[bench::kAudioVector];
    double best_host = std::numeric_limits<double>::max();
    double best_floor = std::numeric_limits<double>::max();
    long allocations = 0;
    long vectors = 0;
    for (auto _ : state) {
        const long first = maxhost_dsp_vector_index();
        const long before = bench::allocation_count();
        const auto t0 = Clock::now();
        maxhost_advance(burst_ms);
        const auto t1 = Clock::now();
        allocations += bench::allocation_count() - before;
        const long ran = maxhost_dsp_vector_index() - first;
        vectors += ran;
        const auto t2 = Clock::now();
        for (long v = 0; v < ran; ++v) {
            floor_step(floor, out);
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
        const auto t3 = Clock::now();
        if (ran > 0) {
            best_host = std::min(best_host,
                                 std::chrono::duration<double, std::nano>(t1 - t0).count() / ran);
            best_floor = std::min(best_floor,
                                  std::chrono::duration<double, std::nano>(t3 - t2).count() / ran);
        }
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    if (vectors == 0) {
        state.SkipWithError("no vector ran");
        return;
    }
    state.counters["vector_ns"] = best_host;
    state.counters["sample_ns"] = best_host / bench::kAudioVector;
    state.counters["floor_sample_ns"] = best_floor / bench::kAudioVector;
    state.counters["allocs_per_vector"] =
        static_cast<double>(allocations) / static_cast<double>(vectors);
    state.counters["chain_length"] = static_cast<double>(maxhost_dsp_chain_length());
}

void BM_AudioSig(benchmark::State &state) {
    run_graph(state, build_sig, [](bench::FloorGraphs &, double *out) {
        for (int i = 0; i < bench::kAudioVector; ++i)
            out[i] = 0;
    });
}
void BM_AudioOscillators(benchmark::State &state) {
    run_graph(state, build_oscillators,
              [](bench::FloorGraphs &f, double *out) { f.oscillators(out); });
}
void BM_AudioMetroLine(benchmark::State &state) {
    run_graph(state, build_metro_line,
              [](bench::FloorGraphs &f, double *out) { f.ramp(out, true); });
}
void BM_AudioChain(benchmark::State &state) {
    run_graph(state, build_chain, [](bench::FloorGraphs &f, double *out) { f.chain(out); });
}
void BM_AudioOnePoles(benchmark::State &state) {
    run_graph(state, build_one_poles, [](bench::FloorGraphs &f, double *out) { f.one_poles(out); });
}
void BM_AudioPoly(benchmark::State &state) {
    run_graph(state, build_poly, [](bench::FloorGraphs &f, double *out) { f.oscillators(out); });
}
BENCHMARK(BM_AudioSig)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_AudioOscillators)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_AudioMetroLine)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_AudioChain)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_AudioOnePoles)->UseManualTime()->MinTime(0.2);
BENCHMARK(BM_AudioPoly)->UseManualTime()->MinTime(0.2);

// Compiling the chain of `boxes` boxes: chains of 100, a sig~ and 99 *~ each. Timed: audio
// turned on (the "dspstate" messages and every dsp64 method, the sort and the buffers), as
// `dsp on` does it.
void BM_CompileChain(benchmark::State &state) {
    const long boxes = state.range(0);
    Graph graph;
    for (long made = 0; made < boxes; made += 100) {
        t_object *last = graph.box("sig~ 1");
        for (int i = 1; i < 100; ++i) {
            t_object *gain = graph.box("*~ 1");
            graph.connect(last, 0, gain, 0);
            last = gain;
        }
    }
    if (!graph.ok()) {
        state.SkipWithError("the graph could not be made");
        return;
    }
    double best = std::numeric_limits<double>::max();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const t_max_err err = maxhost_dsp_start(bench::kAudioRate, bench::kAudioVector);
        const auto t1 = Clock::now();
        if (err != MAX_ERR_NONE || maxhost_dsp_chain_length() < boxes) {
            state.SkipWithError("the chain was not compiled whole");
            return;
        }
        maxhost_dsp_stop();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count());
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    state.counters["compile_ns"] = best;
    state.counters["per_box_ns"] = best / static_cast<double>(boxes);
}
BENCHMARK(BM_CompileChain)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
