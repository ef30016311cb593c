// lumo.rename through the real host: a message goes in with maxhost_send, the host's dispatch
// finds the method, and what leaves an outlet travels a patch cord into a counting receiver.
// Every message case is compared with the floor, measured alongside it: the same message
// through the same host path into a pass-through object that does nothing but send it on.
#include "allocation_count.h"
#include "bench_host.h"

#include "maxhost/host.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr long kRoutedIndex = 3;
// Indices of the rules that never match: far from the routed one.
constexpr long kOtherIndices = 1000;

// "source 3 0. 1. 2. ...": the routed index first, then position-like floats.
std::vector<t_atom> message_atoms(long count, long first) {
    std::vector<t_atom> atoms(static_cast<size_t>(count));
    atom_setlong(&atoms[0], first);
    for (long i = 1; i < count; ++i)
        atom_setfloat(&atoms[static_cast<size_t>(i)], 0.5 * static_cast<double>(i));
    return atoms;
}

// A lumo.rename box whose renamed and unmatched outlets both go into one receiver.
struct RenameFixture {
    bench::RenameBox box;
    t_object *receiver = bench::new_receiver();
    RenameFixture() {
        maxhost_connect(box.object(), 0, receiver, 0);
        maxhost_connect(box.object(), 1, receiver, 0);
    }
    ~RenameFixture() { object_free(receiver); }
};

// Tables are built once per shape and kept for the whole run: building the large ones is a case
// of its own.
std::map<std::pair<long, long>, std::unique_ptr<RenameFixture>> &fixtures() {
    static auto *all = new std::map<std::pair<long, long>, std::unique_ptr<RenameFixture>>;
    return *all;
}

// `rules` rules, of which `matching` on the routed index (to 7, 8, ...) and the others each on
// an index of its own.
RenameFixture &table(long rules, long matching) {
    auto &slot = fixtures()[{rules, matching}];
    if (!slot) {
        slot = std::make_unique<RenameFixture>();
        for (long i = 0; i < matching; ++i)
            bench::add_rule(slot->box.object(), kRoutedIndex, 7 + i);
        for (long i = matching; i < rules; ++i)
            bench::add_rule(slot->box.object(), kOtherIndices + i, i);
    }
    return *slot;
}

struct PassThroughFixture {
    t_object *object = bench::new_pass_through();
    t_object *receiver = bench::new_receiver();
    PassThroughFixture() { maxhost_connect(object, 0, receiver, 0); }
    ~PassThroughFixture() {
        object_free(object);
        object_free(receiver);
    }
};

std::unique_ptr<PassThroughFixture> &pass_through_slot() {
    static auto *slot = new std::unique_ptr<PassThroughFixture>;
    return *slot;
}

PassThroughFixture &pass_through() {
    auto &slot = pass_through_slot();
    if (!slot)
        slot = std::make_unique<PassThroughFixture>();
    return *slot;
}

// The number of messages a timed burst sends.
constexpr long kBurst = 256;

double seconds_between(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// One floor benchmark: the message through the pass-through object, once per iteration.
void floor_loop(benchmark::State &state, t_symbol *selector, std::vector<t_atom> &atoms) {
    PassThroughFixture &f = pass_through();
    const long ac = static_cast<long>(atoms.size());
    const long receivedBefore = bench::received(f.receiver);
    const long allocationsBefore = bench::allocation_count();
    for (auto _ : state)
        maxhost_send(f.object, 0, selector, ac, atoms.data());
    const long allocations = bench::allocation_count() - allocationsBefore;
    if (bench::received(f.receiver) - receivedBefore != static_cast<long>(state.iterations()))
        state.SkipWithError("the receiver did not get the expected messages");
    state.counters["allocs_per_msg"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// One case: each iteration times a burst of the message into lumo.rename, then a burst of the
// same message into the pass-through object (the floor). Both bursts run at the same moment on
// the same machine, so their ratio holds even while other processes slow the machine down; the
// fastest burst of each kind decides (counters case_ns, floor_ns, per message, and ratio). The
// benchmark's own time is that of a whole burst of the case. The receiver must get `outputs`
// messages for each one sent into lumo.rename.
void compare_loop(benchmark::State &state, t_object *target, t_object *receiver, long outputs,
                  t_symbol *selector, std::vector<t_atom> &atoms) {
    PassThroughFixture &f = pass_through();
    const long ac = static_cast<long>(atoms.size());
    const long receivedBefore = bench::received(receiver);
    long allocations = 0;
    double fastestCase = 1e30, fastestFloor = 1e30;
    for (auto _ : state) {
        const long allocationsBefore = bench::allocation_count();
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < kBurst; ++i)
            maxhost_send(target, 0, selector, ac, atoms.data());
        const auto middle = std::chrono::steady_clock::now();
        allocations += bench::allocation_count() - allocationsBefore;
        for (long i = 0; i < kBurst; ++i)
            maxhost_send(f.object, 0, selector, ac, atoms.data());
        const auto end = std::chrono::steady_clock::now();
        const double caseTime = seconds_between(start, middle);
        state.SetIterationTime(caseTime);
        fastestCase = std::min(fastestCase, caseTime);
        fastestFloor = std::min(fastestFloor, seconds_between(middle, end));
    }
    const double messages = static_cast<double>(state.iterations()) * kBurst;
    if (bench::received(receiver) - receivedBefore != static_cast<long>(messages) * outputs)
        state.SkipWithError("the receiver did not get the expected messages");
    state.counters["allocs_per_msg"] = static_cast<double>(allocations) / messages;
    state.counters["case_ns"] = fastestCase / kBurst * 1e9;
    state.counters["floor_ns"] = fastestFloor / kBurst * 1e9;
    state.counters["ratio"] = fastestCase / fastestFloor;
    state.SetItemsProcessed(static_cast<int64_t>(messages));
}

void Floor(benchmark::State &state) {
    auto atoms = message_atoms(state.range(0), kRoutedIndex);
    floor_loop(state, gensym("source"), atoms);
}

void FloorOtherSelector(benchmark::State &state) {
    auto atoms = message_atoms(state.range(0), kRoutedIndex);
    floor_loop(state, gensym("position"), atoms);
}

void Routed(benchmark::State &state) {
    auto atoms = message_atoms(state.range(1), kRoutedIndex);
    RenameFixture &f = table(state.range(0), 1);
    compare_loop(state, f.box.object(), f.receiver, 1, gensym("source"), atoms);
}

void FanOut(benchmark::State &state) {
    auto atoms = message_atoms(state.range(1), kRoutedIndex);
    RenameFixture &f = table(state.range(0), state.range(0));
    compare_loop(state, f.box.object(), f.receiver, state.range(0), gensym("source"), atoms);
}

// No rule for the message's index.
void Unmatched(benchmark::State &state) {
    auto atoms = message_atoms(state.range(1), kRoutedIndex + 1);
    RenameFixture &f = table(state.range(0), 1);
    compare_loop(state, f.box.object(), f.receiver, 1, gensym("source"), atoms);
}

// A selector that is neither source nor speaker: the "anything" method passes it through.
void OtherSelector(benchmark::State &state) {
    auto atoms = message_atoms(state.range(1), kRoutedIndex);
    RenameFixture &f = table(state.range(0), 1);
    compare_loop(state, f.box.object(), f.receiver, 1, gensym("position"), atoms);
}

// Sends n "rename" messages to a fresh box, each adding a rule on an index of its own; answers
// the seconds the messages took (making and freeing the box are not counted).
double build_rules(long n) {
    bench::RenameBox box;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < n; ++i)
        bench::add_rule(box.object(), i, i + 1);
    return seconds_between(start, std::chrono::steady_clock::now());
}

void BuildRules(benchmark::State &state) {
    const long n = state.range(0);
    for (auto _ : state)
        state.SetIterationTime(build_rules(n));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
}

// How the time per rule grows with the table: each iteration builds 64 tables of 1 024 rules
// and one of 65 536 (the same number of rules), so both sizes see the machine at the same
// moment; the fastest time per rule of each decides (counters small_ns, large_ns, growth).
void BuildGrowth(benchmark::State &state) {
    constexpr long kSmall = 1024, kLarge = 65536;
    double fastestSmall = 1e30, fastestLarge = 1e30;
    for (auto _ : state) {
        double small = 0;
        for (long t = 0; t < kLarge / kSmall; ++t)
            small += build_rules(kSmall);
        const double large = build_rules(kLarge);
        state.SetIterationTime(small + large);
        fastestSmall = std::min(fastestSmall, small / kLarge);
        fastestLarge = std::min(fastestLarge, large / kLarge);
    }
    state.counters["small_ns"] = fastestSmall * 1e9;
    state.counters["large_ns"] = fastestLarge * 1e9;
    state.counters["growth"] = fastestLarge / fastestSmall;
}

void AtomCounts(benchmark::internal::Benchmark *b) {
    b->ArgName("atoms");
    for (long atoms : {1, 4, 64})
        b->Arg(atoms);
}

void TableSizes(benchmark::internal::Benchmark *b) {
    b->ArgNames({"rules", "atoms"});
    for (long rules : {1, 64, 1024, 65536})
        for (long atoms : {1, 4, 64})
            b->Args({rules, atoms});
}

} // namespace

BENCHMARK(Floor)->Apply(AtomCounts);
BENCHMARK(FloorOtherSelector)->ArgName("atoms")->Arg(4);
BENCHMARK(Routed)->Apply(TableSizes)->UseManualTime();
BENCHMARK(FanOut)->ArgNames({"rules", "atoms"})->Args({8, 4})->UseManualTime();
BENCHMARK(Unmatched)->ArgNames({"rules", "atoms"})->Args({1, 4})->Args({64, 4})->Args({1024, 4})
    ->Args({65536, 4})->Args({64, 64})->UseManualTime();
BENCHMARK(OtherSelector)->ArgNames({"rules", "atoms"})->Args({64, 4})->UseManualTime();
BENCHMARK(BuildRules)->ArgName("n")->Arg(1024)->Arg(65536)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BuildGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (!bench::start_host())
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released while the external is still loaded.
    fixtures().clear();
    pass_through_slot().reset();
    return 0;
}
