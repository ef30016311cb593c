// Dictionaries of 2 000, 20 000 and 200 000 keys: reading one from a `dict` line's JSON into a
// host dictionary, writing it back out as an output line shows it, looking up every key, and
// deleting every key.
// Prints the time per key at each size and its growth from the smallest (10x and 100x the
// keys). A step that walked the keys before it would grow the time per key as the keys grow
// (10x, 100x); the target is less than a third of that, which leaves room for a large table
// falling out of the caches (a lookup at 200 000 keys waits on memory, at 2 000 it does not).
//
//   dictionary_scale_bench [--benchmark_filter=...]   (bench/run builds it in Release)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "ext.h"
#include "ext_dictionary.h"
#include "text/json_dictionary.h"
#include "text/json_text.h"

namespace {

using namespace maxhost_tool;

// An object of `keys` keys, each holding an array (an entry that owns an object, so the
// check that no object is owned twice is on the path) or a number, in turn.
const std::string &json_text(long keys) {
    static std::map<long, std::string> made;
    std::string &text = made[keys];
    if (text.empty()) {
        text = "{";
        for (long i = 0; i < keys; ++i) {
            text += (i ? ",\"key" : "\"key") + std::to_string(i) + "\":";
            text += i % 2 ? "[1, 2.5, \"three\"]" : std::to_string(i);
        }
        text += "}";
    }
    return text;
}

void per_key(benchmark::State &state, long keys) {
    state.counters["ns_per_key"] = benchmark::Counter(
        static_cast<double>(keys) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

t_dictionary *read_dictionary(long keys) {
    Json parsed;
    std::string error;
    if (!parseJsonObject(json_text(keys), parsed, error))
        return nullptr;
    return dictionaryFromJson(parsed, error);
}

void Read(benchmark::State &state) {
    const long keys = state.range(0);
    json_text(keys);
    for (auto _ : state) {
        t_dictionary *d = read_dictionary(keys);
        if (!d) {
            state.SkipWithError("the JSON was not read");
            return;
        }
        object_free(d);
    }
    per_key(state, keys);
}

void Write(benchmark::State &state) {
    const long keys = state.range(0);
    t_dictionary *d = read_dictionary(keys);
    if (!d) {
        state.SkipWithError("the JSON was not read");
        return;
    }
    const ObjectNamer namer = [](t_object *) { return std::string("x"); };
    for (auto _ : state)
        benchmark::DoNotOptimize(compactJson(dictionaryToJson(d, namer)).size());
    object_free(d);
    per_key(state, keys);
}

void Lookup(benchmark::State &state) {
    const long keys = state.range(0);
    t_dictionary *d = read_dictionary(keys);
    if (!d) {
        state.SkipWithError("the JSON was not read");
        return;
    }
    std::vector<t_symbol *> names;
    for (long i = 0; i < keys; ++i)
        names.push_back(gensym(("key" + std::to_string(i)).c_str()));
    for (auto _ : state)
        for (t_symbol *name : names)
            benchmark::DoNotOptimize(dictionary_hasentry(d, name));
    object_free(d);
    per_key(state, keys);
}

// Every key deleted, first to last: the order of what is left is kept all along.
void Delete(benchmark::State &state) {
    const long keys = state.range(0);
    std::vector<t_symbol *> names;
    for (long i = 0; i < keys; ++i)
        names.push_back(gensym(("key" + std::to_string(i)).c_str()));
    for (auto _ : state) {
        state.PauseTiming();
        t_dictionary *d = read_dictionary(keys);
        state.ResumeTiming();
        if (!d) {
            state.SkipWithError("the JSON was not read");
            return;
        }
        for (t_symbol *name : names)
            dictionary_deleteentry(d, name);
        state.PauseTiming();
        object_free(d);
        state.ResumeTiming();
    }
    per_key(state, keys);
}

BENCHMARK(Read)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(Write)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(Lookup)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);
BENCHMARK(Delete)
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

// Prints, after the usual table, each family's time per key at 10x and 100x the keys against
// the smallest size, with PASS or FAIL (see the top of the file).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Aggregate || r.error_occurred)
                continue;
            const auto found = r.counters.find("ns_per_key");
            if (found == r.counters.end())
                continue;
            double &best = seen[r.run_name.function_name][r.run_name.args];
            best = best == 0 ? found->second.value : std::min(best, found->second.value);
        }
    }
    bool failed = false;
    void Summary() {
        std::printf("\n");
        for (const char *family : {"Read", "Write", "Lookup", "Delete"}) {
            const auto &sizes = seen[family];
            if (!sizes.count("2000"))
                continue;
            const double base = sizes.at("2000");
            for (const char *size : {"20000", "200000"}) {
                if (!sizes.count(size) || base == 0)
                    continue;
                const double ratio = sizes.at(size) / base;
                const double growth = std::stod(size) / 2000;
                const bool pass = ratio <= growth / 3;
                failed |= !pass;
                std::printf(
                    "%s  %-6s %6s keys: %7.0f ns per key, %.2f x the time per key at 2000\n",
                    pass ? "PASS" : "FAIL", family, size, sizes.at(size), ratio);
            }
        }
    }

private:
    std::map<std::string, std::map<std::string, double>> seen;
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Summary();
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}
