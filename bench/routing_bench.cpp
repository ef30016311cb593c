// lumo.rename through the real host: a message goes in with maxhost_send, the host's dispatch
// finds the method, and what leaves an outlet travels a patch cord into a counting receiver.
// Every message case is compared with the floor, measured alongside it: the same message
// through the same host path into a pass-through object that does nothing but send it on.
#include "allocation_count.h"
#include "bench_host.h"

#include "builtins/builtin_classes.h"
#include "maxhost/host.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr long kRoutedIndex = 3;
// Indices of the rules that never match: far from the routed one.
constexpr long kOtherIndices = 1000;

// "source 3 0. 1. 2. ...": the routed index first, then position-like floats.
std::vector<t_atom> messageAtoms(long count, long first) {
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

double seconds_between(std::chrono::steady_clock::time_point a,
                       std::chrono::steady_clock::time_point b) {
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

// Which index each message carries: always the same one, the indices 1..N in turn, or indices
// drawn at random from 1..N. The case and its floor see the same sequence.
class IndexPattern {
public:
    enum Kind { kSame, kCycle, kRandom };
    IndexPattern(Kind kind, long n, long same) : kind_(kind), n_(n), current_(same) {}
    long Next() {
        switch (kind_) {
        case kSame: return current_;
        case kCycle: current_ = current_ >= n_ ? 1 : current_ + 1; return current_;
        case kRandom:
            // xorshift64*, reduced to 1..N by a multiplication (no division per message)
            state_ ^= state_ >> 12;
            state_ ^= state_ << 25;
            state_ ^= state_ >> 27;
            return 1 +
                   static_cast<long>(
                       ((state_ * 0x2545F4914F6CDD1Dull) >> 32) * static_cast<uint64_t>(n_) >> 32);
        }
        return current_;
    }

private:
    Kind kind_;
    long n_;
    long current_;
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
};

void send_burst(t_object *target, t_symbol *selector, std::vector<t_atom> &atoms,
                IndexPattern &pattern) {
    const long ac = static_cast<long>(atoms.size());
    for (long i = 0; i < kBurst; ++i) {
        atoms[0].a_w.w_long = pattern.Next();
        maxhost_send(target, 0, selector, ac, atoms.data());
    }
}

// One case: each iteration times a burst of the message into lumo.rename, then a burst of the
// same messages into the pass-through object (the floor). Both bursts run at the same moment on
// the same machine, so their ratio holds even while other processes slow the machine down; the
// fastest burst of each kind decides (counters case_ns, floor_ns, per message, and ratio). The
// benchmark's own time is that of a whole burst of the case. The receiver must get `outputs`
// messages for each one sent into lumo.rename.
void compare_loop(benchmark::State &state, t_object *target, t_object *receiver, long outputs,
                  t_symbol *selector, std::vector<t_atom> &atoms, IndexPattern pattern) {
    PassThroughFixture &f = pass_through();
    const long receivedBefore = bench::received(receiver);
    long allocations = 0;
    double fastestCase = 1e30, fastestFloor = 1e30;
    for (auto _ : state) {
        IndexPattern floorPattern = pattern;
        const long allocationsBefore = bench::allocation_count();
        const auto start = std::chrono::steady_clock::now();
        send_burst(target, selector, atoms, pattern);
        const auto middle = std::chrono::steady_clock::now();
        allocations += bench::allocation_count() - allocationsBefore;
        send_burst(f.object, selector, atoms, floorPattern);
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

void compare_loop(benchmark::State &state, t_object *target, t_object *receiver, long outputs,
                  t_symbol *selector, std::vector<t_atom> &atoms) {
    compare_loop(state, target, receiver, outputs, selector, atoms,
                 IndexPattern(IndexPattern::kSame, 1, atom_getlong(&atoms[0])));
}

// What the floor's two deliveries would cost as plain C++: one call that copies the atoms and
// hands them, through a function pointer, to a call that counts them (the pass-through object
// and the receiver), with nothing in between.
struct PlainReceiver {
    long count = 0;
};
using PlainHandler = void (*)(void *, t_symbol *, long, t_atom *);

__attribute__((noinline)) void plain_count(void *receiver, t_symbol *, long, t_atom *) {
    ++static_cast<PlainReceiver *>(receiver)->count;
}

__attribute__((noinline)) void plain_copy(PlainHandler next, void *receiver, t_symbol *s, long ac,
                                          t_atom *av) {
    t_atom copy[64];
    const long n = ac < 64 ? ac : 64;
    for (long i = 0; i < n; ++i)
        copy[i] = av[i];
    next(receiver, s, n, copy);
}

void PlainCopy(benchmark::State &state) {
    auto atoms = messageAtoms(state.range(0), kRoutedIndex);
    PlainReceiver receiver;
    PlainHandler handler = plain_count;
    benchmark::DoNotOptimize(handler);
    t_symbol *source = gensym("source");
    for (auto _ : state)
        plain_copy(handler, &receiver, source, static_cast<long>(atoms.size()), atoms.data());
    if (receiver.count != static_cast<long>(state.iterations()))
        state.SkipWithError("the receiver did not get the expected messages");
}

// The floor against the plain copy, burst by burst as compare_loop does: counters floor_ns and
// plain_ns (the fastest burst of each, per message).
void FloorOverPlain(benchmark::State &state) {
    auto atoms = messageAtoms(state.range(0), kRoutedIndex);
    PassThroughFixture &f = pass_through();
    PlainReceiver receiver;
    PlainHandler handler = plain_count;
    benchmark::DoNotOptimize(handler);
    t_symbol *source = gensym("source");
    const long ac = static_cast<long>(atoms.size());
    double fastestFloor = 1e30, fastestPlain = 1e30;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < kBurst; ++i)
            maxhost_send(f.object, 0, source, ac, atoms.data());
        const auto middle = std::chrono::steady_clock::now();
        for (long i = 0; i < kBurst; ++i)
            plain_copy(handler, &receiver, source, ac, atoms.data());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(seconds_between(start, middle));
        fastestFloor = std::min(fastestFloor, seconds_between(start, middle));
        fastestPlain = std::min(fastestPlain, seconds_between(middle, end));
    }
    state.counters["floor_ns"] = fastestFloor / kBurst * 1e9;
    state.counters["plain_ns"] = fastestPlain / kBurst * 1e9;
}

void Floor(benchmark::State &state) {
    auto atoms = messageAtoms(state.range(0), kRoutedIndex);
    floor_loop(state, gensym("source"), atoms);
}

void FloorOtherSelector(benchmark::State &state) {
    auto atoms = messageAtoms(state.range(0), kRoutedIndex);
    floor_loop(state, gensym("position"), atoms);
}

void Routed(benchmark::State &state) {
    auto atoms = messageAtoms(state.range(1), kRoutedIndex);
    RenameFixture &f = table(state.range(0), 1);
    compare_loop(state, f.box.object(), f.receiver, 1, gensym("source"), atoms);
}

void FanOut(benchmark::State &state) {
    auto atoms = messageAtoms(state.range(1), kRoutedIndex);
    RenameFixture &f = table(state.range(0), state.range(0));
    compare_loop(state, f.box.object(), f.receiver, state.range(0), gensym("source"), atoms);
}

// No rule for the message's index.
void Unmatched(benchmark::State &state) {
    auto atoms = messageAtoms(state.range(1), kRoutedIndex + 1);
    RenameFixture &f = table(state.range(0), 1);
    compare_loop(state, f.box.object(), f.receiver, 1, gensym("source"), atoms);
}

// A selector that is neither source nor speaker: the "anything" method passes it through.
void OtherSelector(benchmark::State &state) {
    auto atoms = messageAtoms(state.range(1), kRoutedIndex);
    RenameFixture &f = table(state.range(0), 1);
    compare_loop(state, f.box.object(), f.receiver, 1, gensym("position"), atoms);
}

// N rules, from-index i to i + N for i in 1..N: the table a patch routing N sources keeps.
RenameFixture &one_to_one_table(long n) {
    static auto *all = new std::map<long, std::unique_ptr<RenameFixture>>;
    auto &slot = (*all)[n];
    if (!slot) {
        slot = std::make_unique<RenameFixture>();
        for (long i = 1; i <= n; ++i)
            bench::add_rule(slot->box.object(), i, i + n);
    }
    return *slot;
}

// Four atoms whose index follows the pattern, routed by the N rules of one_to_one_table.
void RoutedIndices(benchmark::State &state) {
    auto atoms = messageAtoms(4, 1);
    const long n = state.range(0);
    RenameFixture &f = one_to_one_table(n);
    compare_loop(state, f.box.object(), f.receiver, 1, gensym("source"), atoms,
                 IndexPattern(static_cast<IndexPattern::Kind>(state.range(1)), n, (n + 1) / 2));
}

// The same renaming done with the host's built-in boxes, as a patch without lumo.rename would:
// [route source] into [route 1 2 ... N], whose outlet k goes into [prepend source k+N].
struct BuiltinRenamePatch {
    t_object *source = nullptr;
    t_object *indices = nullptr;
    std::vector<t_object *> prepends;
    t_object *receiver = bench::new_receiver();
    explicit BuiltinRenamePatch(long n) {
        t_atom a;
        atom_setsym(&a, gensym("source"));
        source = static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("route"), 1, &a));
        std::vector<t_atom> keys(static_cast<size_t>(n));
        for (long i = 0; i < n; ++i)
            atom_setlong(&keys[static_cast<size_t>(i)], i + 1);
        indices =
            static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("route"), n, keys.data()));
        maxhost_connect(source, 0, indices, 0);
        for (long i = 0; i < n; ++i) {
            t_atom args[2];
            atom_setsym(&args[0], gensym("source"));
            atom_setlong(&args[1], i + 1 + n);
            t_object *p =
                static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("prepend"), 2, args));
            maxhost_connect(indices, i, p, 0);
            maxhost_connect(p, 0, receiver, 0);
            prepends.push_back(p);
        }
    }
    ~BuiltinRenamePatch() {
        for (t_object *p : prepends)
            object_free(p);
        object_free(indices);
        object_free(source);
        object_free(receiver);
    }
};

void BuiltinRoutePrepend(benchmark::State &state) {
    static auto *all = new std::map<long, std::unique_ptr<BuiltinRenamePatch>>;
    const long n = state.range(0);
    auto &slot = (*all)[n];
    if (!slot)
        slot = std::make_unique<BuiltinRenamePatch>(n);
    auto atoms = messageAtoms(4, 1);
    compare_loop(state, slot->source, slot->receiver, 1, gensym("source"), atoms,
                 IndexPattern(IndexPattern::kCycle, n, 1));
}

// Sends n "rename" messages to a fresh box, each adding a rule on an index of its own; answers
// the seconds the messages took (making and freeing the box are not counted).
// `bytes`, when given, receives the bytes the rules hold once added.
template <class FromOf>
double build_rules(long n, FromOf fromOf, long *bytes = nullptr) {
    bench::RenameBox box;
    const long before = bench::live_bytes();
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < n; ++i)
        bench::add_rule(box.object(), fromOf(i), i + 1);
    const double seconds = seconds_between(start, std::chrono::steady_clock::now());
    if (bytes)
        *bytes = bench::live_bytes() - before;
    return seconds;
}

double build_rules(long n) {
    return build_rules(n, [](long i) { return i; });
}

// From-indices of each layout: consecutive, scattered at random over 64 bits, and multiples
// of the inverse of a fixed Fibonacci multiplier (every one in one slot of a table hashed with
// it) shifted to leave the direct table's reach.
enum Layout { kConsecutive, kScattered, kFlood };

long layout_from(Layout layout, long i) {
    switch (layout) {
    case kConsecutive: return i;
    case kScattered: {
        uint64_t x = static_cast<uint64_t>(i) + 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return static_cast<long>(x ^ (x >> 31));
    }
    case kFlood:
        return static_cast<long>((static_cast<uint64_t>(i) + 1) * 0xF1DE83E19937733Dull << 20);
    }
    return i;
}

// What the two clock reads that frame a timed section cost, the fastest of a few: taken off the
// building times, where for a table of one rule they would be most of the figure.
double clock_overhead() {
    double fastest = 1e30;
    for (int i = 0; i < 64; ++i) {
        const auto a = std::chrono::steady_clock::now();
        const auto b = std::chrono::steady_clock::now();
        fastest = std::min(fastest, seconds_between(a, b));
    }
    return fastest;
}

void BuildRules(benchmark::State &state) {
    const long n = state.range(0);
    const auto layout = static_cast<Layout>(state.range(1));
    long bytes = 0;
    const double overhead = clock_overhead();
    for (auto _ : state) {
        const double seconds = build_rules(
            n, [&](long i) { return layout_from(layout, i); }, &bytes);
        state.SetIterationTime(std::max(seconds - overhead, 1e-12));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
    state.counters["bytes_per_rule"] = static_cast<double>(bytes) / static_cast<double>(n);
}

// Rules that pile up on one from-index, each with a target chosen as a multiple of a fixed
// multiplier's inverse: the (from, to) set that checks them for duplicates at every "rename".
void BuildFanOut(benchmark::State &state) {
    const long n = state.range(0);
    for (auto _ : state) {
        bench::RenameBox box;
        const auto start = std::chrono::steady_clock::now();
        for (long i = 0; i < n; ++i)
            bench::add_rule(box.object(), 3, layout_from(kFlood, i));
        state.SetIterationTime(seconds_between(start, std::chrono::steady_clock::now()));
    }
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

BENCHMARK(PlainCopy)->ArgName("atoms")->Arg(4);
BENCHMARK(FloorOverPlain)->ArgName("atoms")->Arg(4)->UseManualTime();
BENCHMARK(Floor)->Apply(AtomCounts);
BENCHMARK(FloorOtherSelector)->ArgName("atoms")->Arg(4);
BENCHMARK(Routed)->Apply(TableSizes)->UseManualTime();
BENCHMARK(FanOut)->ArgNames({"rules", "atoms"})->Args({8, 4})->UseManualTime();
BENCHMARK(Unmatched)
    ->ArgNames({"rules", "atoms"})
    ->Args({1, 4})
    ->Args({64, 4})
    ->Args({1024, 4})
    ->Args({65536, 4})
    ->Args({64, 64})
    ->UseManualTime();
BENCHMARK(OtherSelector)->ArgNames({"rules", "atoms"})->Args({64, 4})->UseManualTime();
BENCHMARK(RoutedIndices)
    ->ArgNames({"rules", "pattern"})
    ->ArgsProduct({{1, 64, 1024, 65536, 1048576},
                   {IndexPattern::kCycle, IndexPattern::kRandom, IndexPattern::kSame}})
    ->UseManualTime();
BENCHMARK(BuiltinRoutePrepend)->ArgName("rules")->Arg(1)->Arg(64)->Arg(1024)->UseManualTime();
BENCHMARK(BuildRules)
    ->ArgNames({"n", "layout"})
    ->ArgsProduct({{1, 64, 1024, 65536, 1048576}, {kConsecutive}})
    ->ArgsProduct({{2000, 20000, 200000}, {kScattered, kFlood}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFanOut)
    ->ArgName("n")
    ->Arg(2000)
    ->Arg(20000)
    ->Arg(200000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BuildGrowth)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (!bench::start_host())
        return 1;
    maxhost_tool::registerBuiltinClasses();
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
