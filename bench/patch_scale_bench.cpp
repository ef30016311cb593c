// Opening and drawing patch files of 10 000, 100 000 and 1 000 000 boxes, and scripts of as many
// "new" lines with a cord from one outlet into each box: the time per box at each size, and its
// growth from the smallest size (flat within 1.5x is the target); the memory an opened patch
// holds per box; and the memory that reading a file takes when its boxes are nested 63
// subpatchers deep against the same boxes in one patcher (within 1.5x). The patches are
// generated into a scratch folder: groups of a message box, a trigger, a prepend and a comment,
// corded in a row.
//
//   patch_scale_bench [--benchmark_filter=...]   (bench/run builds it in Release)
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "draw/patch_svg.h"
#include "patch/patch_file.h"
#include "patch/patch_open.h"
#include "script/script_session.h"

namespace {

namespace fs = std::filesystem;
using namespace maxhost_tool;

// One patcher level of `boxes` boxes; the one before the last level holds the next in a
// "p sub" box.
void write_level(std::ostream &out, long boxes, int levels) {
    out << R"({"fileversion":1,"rect":[0,0,600,400],"boxes":[)";
    for (long i = 0; i < boxes; ++i) {
        const long kind = i % 4;
        const double x = static_cast<double>(kind) * 120, y = static_cast<double>(i / 4) * 30;
        out << (i ? "," : "") << R"({"box":{"id":"obj-)" << i + 1 << R"(","maxclass":)";
        switch (kind) {
        case 0:
            out << R"("message","text":"bang","numinlets":2,"numoutlets":1,"outlettype":[""])";
            break;
        case 1:
            out << R"("newobj","text":"t b b","numinlets":1,"numoutlets":2,"outlettype":["bang","bang"])";
            break;
        case 2:
            out << R"("newobj","text":"prepend x","numinlets":1,"numoutlets":1,"outlettype":[""])";
            break;
        default: out << R"("comment","text":"a comment","numinlets":1,"numoutlets":0)"; break;
        }
        out << R"(,"patching_rect":[)" << x << "," << y << R"(,60.0,22.0]}})";
    }
    if (levels > 1) {
        out << R"(,{"box":{"id":"sub","maxclass":"newobj","text":"p sub","numinlets":0,"numoutlets":0,"patching_rect":[0,-40,50,22],"patcher":)";
        write_level(out, boxes, levels - 1);
        out << "}}";
    }
    out << R"(],"lines":[)";
    bool first = true;
    for (long i = 0; i < boxes; ++i)
        if (i % 4 == 1 || i % 4 == 2) {
            out << (first ? "" : ",") << R"({"patchline":{"source":["obj-)" << i
                << R"(",0],"destination":["obj-)" << i + 1 << R"(",0]}})";
            first = false;
        }
    out << "]}";
}

const fs::path &scratch() {
    static const fs::path dir = [] {
        char name[] = "/tmp/patch-scale-XXXXXX";
        const char *made = mkdtemp(name);
        return made ? fs::path(made) : fs::path();
    }();
    return dir;
}

// The patch of `boxes` boxes spread over `levels` nested patchers, written once per shape.
std::string patch_file(long boxes, int levels) {
    static std::map<std::pair<long, int>, std::string> made;
    auto &path = made[{boxes, levels}];
    if (path.empty()) {
        path =
            (scratch() / ("p" + std::to_string(boxes) + "-" + std::to_string(levels) + ".maxpat"))
                .string();
        std::ofstream out(path);
        out << R"({"patcher":)";
        write_level(out, boxes / levels, levels);
        out << "}";
    }
    return path;
}

// Bytes the allocator has handed out and not had back.
double heap_in_use() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd);
}

// Counts what it is given and keeps nothing: the picture's size without holding it.
class CountingBuffer : public std::streambuf {
public:
    std::size_t count = 0;

protected:
    int overflow(int c) override {
        ++count;
        return c;
    }
    std::streamsize xsputn(const char *, std::streamsize n) override {
        count += static_cast<std::size_t>(n);
        return n;
    }
};

void per_box(benchmark::State &state, long boxes) {
    state.counters["ns_per_box"] = benchmark::Counter(
        static_cast<double>(boxes) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Also the memory the opened patch holds per box (its boxes, their objects and the patch as
// read), taken with the timing paused.
void Open(benchmark::State &state) {
    const long boxes = state.range(0);
    const std::string path = patch_file(boxes, 1);
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = heap_in_use();
        state.ResumeTiming();
        ScriptSession session;
        if (!openPatch(session, path))
            state.SkipWithError("the patch did not open");
        state.PauseTiming(); // closing the patch is not opening it
        held = heap_in_use() - before;
        session.boxes.freeAll();
        state.ResumeTiming();
    }
    per_box(state, boxes);
    state.counters["bytes_per_box"] = held / static_cast<double>(boxes);
}

void Draw(benchmark::State &state) {
    const long boxes = state.range(0);
    const std::string path = patch_file(boxes, 1);
    for (auto _ : state) {
        Patcher patcher;
        PatchProblems problems;
        if (!readPatchFile(path, patcher, problems))
            state.SkipWithError("the patch could not be read");
        CountingBuffer sink;
        std::ostream out(&sink);
        writePatchSvg(patcher, out);
        benchmark::DoNotOptimize(sink.count);
    }
    per_box(state, boxes);
}

// A script of `boxes` "new" lines, then a cord from one outlet into every box: the box table's
// lookups and the cord table's duplicate checks, each line of the same cost whatever the count.
void ScriptLines(benchmark::State &state) {
    const long boxes = state.range(0);
    std::string script = "new fan t b\n";
    for (long i = 0; i < boxes; ++i)
        script += "new b" + std::to_string(i) + " prepend x\n";
    for (long i = 0; i < boxes; ++i)
        script += "connect fan 0 b" + std::to_string(i) + " 0\n";
    for (auto _ : state) {
        ScriptSession session;
        std::istringstream in(script);
        if (!session.runStream("bench", in))
            state.SkipWithError("a line failed");
        state.PauseTiming();
        session.boxes.freeAll();
        state.ResumeTiming();
    }
    per_box(state, boxes);
}

// The memory the read patch holds, nested or not (measured outside the timing loop).
void ReadMemory(benchmark::State &state) {
    const long boxes = state.range(0);
    const int levels = static_cast<int>(state.range(1));
    const std::string path = patch_file(boxes, levels);
    double held = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const double before = heap_in_use();
        Patcher patcher;
        PatchProblems problems;
        if (!readPatchFile(path, patcher, problems))
            state.SkipWithError("the patch could not be read");
        held = heap_in_use() - before;
    }
    state.counters["bytes_per_box"] = held / static_cast<double>(boxes);
}

// The million-box cases run twice (the faster counts: one run slowed down by other processes
// does not decide the ratio); each takes seconds and several GB.
BENCHMARK(Open)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(Open)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(Draw)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(Draw)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(ScriptLines)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(ScriptLines)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(ReadMemory)
    ->Args({100000, 1})
    ->Args({100000, 63})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Prints, after the usual table, each family's per-box time at every size against the
// smallest, and the memory of the nested file against the flat one, with PASS or FAIL.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Aggregate || r.error_occurred)
                continue;
            const std::string name = r.run_name.function_name;
            const std::string arg = r.run_name.args;
            for (const char *counter : {"ns_per_box", "bytes_per_box"}) {
                const auto found = r.counters.find(counter);
                if (found == r.counters.end())
                    continue;
                // Each counter apart: Open gives both a time and a memory figure.
                double &best = seen[name + "." + counter][arg];
                best = best == 0 ? found->second.value : std::min(best, found->second.value);
            }
        }
    }
    bool failed = false;
    void Summary() {
        std::printf("\n");
        for (const char *family : {"Open", "Draw", "ScriptLines"}) {
            const auto &sizes = seen[std::string(family) + ".ns_per_box"];
            const char *smallest = "10000";
            const double base = sizes.count(smallest) ? sizes.at(smallest) : 0;
            for (const char *size : {"10000", "100000", "1000000"}) {
                if (!sizes.count(size) || base == 0)
                    continue;
                const double ratio = sizes.at(size) / base;
                const bool pass = ratio <= 1.5;
                failed |= !pass;
                std::printf("%s  %s %7s boxes: %8.0f ns per box, %.2f x the time per box at %s\n",
                            pass ? "PASS" : "FAIL", family, size, sizes.at(size), ratio, smallest);
            }
        }
        for (const auto &held : seen["Open.bytes_per_box"])
            std::printf("      Open %7s boxes: %8.0f bytes per box held by the opened patch\n",
                        held.first.c_str(), held.second);
        const auto &memory = seen["ReadMemory.bytes_per_box"];
        if (memory.count("100000/1") && memory.count("100000/63")) {
            const double ratio = memory.at("100000/63") / memory.at("100000/1");
            const bool pass = ratio <= 1.5;
            failed |= !pass;
            std::printf(
                "%s  memory read, nested 63 deep: %.0f bytes per box, %.2f x unnested (%.0f)\n",
                pass ? "PASS" : "FAIL", memory.at("100000/63"), ratio, memory.at("100000/1"));
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> seen;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    // The C library keeps the memory the process frees instead of handing it back to the
    // system after each case: a large patch then costs its own work, not the system zeroing
    // fresh pages for it, which the small ones (made from recycled memory) never ask for (as
    // bench/run does for the routing benchmarks). The faster of two runs of the largest
    // cases is the one made from kept memory.
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    mallopt(M_TOP_PAD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    if (scratch().empty()) {
        std::fprintf(stderr, "patch_scale_bench: no scratch folder\n");
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary();
    std::error_code ignored;
    fs::remove_all(scratch(), ignored);
    return reporter.failed ? 1 : 0;
}
