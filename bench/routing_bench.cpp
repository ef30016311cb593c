// lumo.rename through the real host: a message goes in with maxhost_send, the host's dispatch
// finds the method, and what leaves an outlet travels a patch cord into a counting receiver.
// Every case is compared by bench/run with the floor: the same message through the same host
// path into a pass-through object that does nothing but send it on.
#include "allocation_count.h"
#include "bench_host.h"

#include "maxhost/host.h"

#include <benchmark/benchmark.h>

#include <cstdio>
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

// Sends the message once per iteration and checks that the receiver got `outputs` messages for
// each; reports the heap allocations per message.
void send_loop(benchmark::State &state, t_object *target, t_symbol *selector,
               std::vector<t_atom> &atoms, t_object *receiver, long outputs) {
    const long ac = static_cast<long>(atoms.size());
    const long receivedBefore = bench::received(receiver);
    const long allocationsBefore = bench::allocation_count();
    for (auto _ : state)
        maxhost_send(target, 0, selector, ac, atoms.data());
    const long allocations = bench::allocation_count() - allocationsBefore;
    const long got = bench::received(receiver) - receivedBefore;
    if (got != static_cast<long>(state.iterations()) * outputs)
        state.SkipWithError("the receiver did not get the expected messages");
    state.counters["allocs_per_msg"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

void Floor(benchmark::State &state) {
    auto atoms = message_atoms(state.range(0), kRoutedIndex);
    PassThroughFixture &f = pass_through();
    send_loop(state, f.object, gensym("source"), atoms, f.receiver, 1);
}

void FloorOtherSelector(benchmark::State &state) {
    auto atoms = message_atoms(state.range(0), kRoutedIndex);
    PassThroughFixture &f = pass_through();
    send_loop(state, f.object, gensym("position"), atoms, f.receiver, 1);
}

void Routed(benchmark::State &state) {
    auto atoms = message_atoms(state.range(1), kRoutedIndex);
    RenameFixture &f = table(state.range(0), 1);
    send_loop(state, f.box.object(), gensym("source"), atoms, f.receiver, 1);
}

void FanOut(benchmark::State &state) {
    auto atoms = message_atoms(state.range(1), kRoutedIndex);
    RenameFixture &f = table(state.range(0), state.range(0));
    send_loop(state, f.box.object(), gensym("source"), atoms, f.receiver, state.range(0));
}

// No rule for the message's index.
void Unmatched(benchmark::State &state) {
    auto atoms = message_atoms(state.range(1), kRoutedIndex + 1);
    RenameFixture &f = table(state.range(0), 1);
    send_loop(state, f.box.object(), gensym("source"), atoms, f.receiver, 1);
}

// A selector that is neither source nor speaker: the "anything" method passes it through.
void OtherSelector(benchmark::State &state) {
    auto atoms = message_atoms(state.range(1), kRoutedIndex);
    RenameFixture &f = table(state.range(0), 1);
    send_loop(state, f.box.object(), gensym("position"), atoms, f.receiver, 1);
}

// A fresh box, then n "rename" messages each adding a rule on an index of its own.
void BuildRules(benchmark::State &state) {
    const long n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto box = std::make_unique<bench::RenameBox>();
        state.ResumeTiming();
        for (long i = 0; i < n; ++i)
            bench::add_rule(box->object(), i, i + 1);
        state.PauseTiming();
        box.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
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
BENCHMARK(Routed)->Apply(TableSizes);
BENCHMARK(FanOut)->ArgNames({"rules", "atoms"})->Args({8, 4});
BENCHMARK(Unmatched)->ArgNames({"rules", "atoms"})->Args({1, 4})->Args({64, 4})->Args({1024, 4})
    ->Args({65536, 4})->Args({64, 64});
BENCHMARK(OtherSelector)->ArgNames({"rules", "atoms"})->Args({64, 4});
BENCHMARK(BuildRules)->ArgName("n")->Arg(1024)->Arg(65536)->Unit(benchmark::kMillisecond);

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
