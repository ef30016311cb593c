// The scheduler on logical time: an hour of a metro 1 patch (wait 3600000 in a script), its
// bangs going into a counting receiver. Reports the clock events run per second and the bytes
// of the heap held after the hour beyond those held before it, which must stay at 0: each
// event is set and taken off again, nothing piles up.
#include "allocation_count.h"

#include "builtins/builtin_classes.h"
#include "maxhost/host.h"
#include "vortamax/HostMethod.h"

#include <benchmark/benchmark.h>

namespace {

struct Counter {
    t_object ob;
    long count;
};

t_class *counterClass() {
    static t_class *c = [] {
        t_class *k =
            class_new("bench_clock_counter", nullptr, nullptr, sizeof(Counter), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(+[](Counter *x) { ++x->count; }), "bang", 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

constexpr double kHour = 3600000;

void BM_MetroOneForAnHour(benchmark::State &state) {
    maxhost_set_console_sink([](void *, int, t_object *, const char *) {}, nullptr);
    maxhost_tool::registerBuiltinClasses();
    t_atom interval;
    atom_setlong(&interval, 1);
    auto *metro =
        static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym("metro"), 1, &interval));
    auto *counter = static_cast<Counter *>(object_alloc(counterClass()));
    if (!metro || !counter) {
        state.SkipWithError("no metro");
        return;
    }
    maxhost_connect(metro, 0, &counter->ob, 0);
    maxhost_send(metro, 0, gensym("bang"), 0, nullptr);
    maxhost_advance(1000); // the scheduler's tables at their working size
    long events = 0;
    long growth = 0;
    for (auto _ : state) {
        const long before = counter->count;
        const long held = bench::live_bytes();
        maxhost_advance(kHour);
        growth += bench::live_bytes() - held;
        events += counter->count - before;
    }
    state.counters["events_per_second"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
    state.counters["events_per_hour"] =
        static_cast<double>(events) / static_cast<double>(state.iterations());
    state.counters["heap_growth_bytes"] = static_cast<double>(growth);
    maxhost_send(metro, 0, gensym("stop"), 0, nullptr);
    object_free(metro);
    object_free(&counter->ob);
}
BENCHMARK(BM_MetroOneForAnHour)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
