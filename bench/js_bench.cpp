// The js object against the built-in boxes, in one run: an int into a js box whose msg_int
// adds one and sends it, beside the same int through a `+ 1` box (the ratio of their times, and
// that of the engine's part alone: the handler called straight through Duktape);
// the engine's heap and the process's after 10^6 such messages beyond before them (both must
// stay at 0); and loading a script of 10 000 lines beside one of 1 000 (the ratio of the times,
// which a linear load keeps near 10).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "allocation_count.h"
#include "builtins/builtin_classes.h"
#include "js/js_box.h"
#include "js/js_instance.h"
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
        t_class *k = class_new("bench_js_counter", nullptr, nullptr, sizeof(Counter), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(+[](Counter *x, long) { ++x->count; }), "int",
                        A_LONG, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

std::string scratchFile(const std::string &name, const std::string &text) {
    static std::string folder = [] {
        char pattern[] = "/tmp/lumo-js-bench.XXXXXX";
        const char *made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    return path;
}

t_object *makeBox(const char *classname, long ac, t_atom *av) {
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym(classname), ac, av));
}

t_object *jsBox(const std::string &path) {
    t_atom file;
    atom_setsym(&file, gensym(path.c_str()));
    return makeBox("js", 1, &file);
}

// Seconds to send `count` ints into x.
double sendInts(t_object *x, long count) {
    const auto start = std::chrono::steady_clock::now();
    t_atom a;
    for (long i = 0; i < count; ++i) {
        atom_setlong(&a, i);
        maxhost_send(x, 0, gensym("int"), 1, &a);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t engineBytes(t_object *x) {
    duk_context *ctx = reinterpret_cast<maxhost_tool::t_jsbox *>(x)->js->context();
    duk_gc(ctx, 0);
    duk_gc(ctx, 0);
    return reinterpret_cast<maxhost_tool::t_jsbox *>(x)->js->engine()->bytesInUse();
}

// Seconds for `count` calls of the script's msg_int straight through the engine (its lookup by
// name and a protected call, the outlet() inside included), none of the box's own work: the
// engine's share of a message, for the breakdown beside the ratio.
double callEngine(t_object *x, long count) {
    duk_context *ctx = reinterpret_cast<maxhost_tool::t_jsbox *>(x)->js->context();
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < count; ++i) {
        duk_get_global_literal(ctx, "msg_int");
        duk_push_number(ctx, static_cast<double>(i));
        duk_pcall(ctx, 1);
        duk_pop(ctx);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void setUp() {
    maxhost_set_console_sink([](void *, int, t_object *, const char *) {}, nullptr);
    maxhost_tool::registerBuiltinClasses();
}

void BM_JsAddOneAgainstPlusOne(benchmark::State &state) {
    setUp();
    const std::string script =
        scratchFile("add_one.js", "function msg_int(v) { outlet(0, v + 1); }\n");
    t_object *js = jsBox(script);
    t_atom one;
    atom_setlong(&one, 1);
    t_object *plus = makeBox("+", 1, &one);
    auto *counter = static_cast<Counter *>(object_alloc(counterClass()));
    if (!js || !plus || !counter) {
        state.SkipWithError("no boxes");
        return;
    }
    maxhost_connect(js, 0, &counter->ob, 0);
    maxhost_connect(plus, 0, &counter->ob, 0);
    constexpr long kMessages = 1000000;
    sendInts(js, 1000); // the engine's tables at their working size
    double js_seconds = 0, plus_seconds = 0, engine_seconds = 0;
    long engine_growth = 0, live_growth = 0;
    for (auto _ : state) {
        const std::size_t engine_before = engineBytes(js);
        const long live_before = bench::live_bytes();
        js_seconds += sendInts(js, kMessages);
        live_growth += bench::live_bytes() - live_before;
        engine_growth += static_cast<long>(engineBytes(js)) - static_cast<long>(engine_before);
        plus_seconds += sendInts(plus, kMessages);
        engine_seconds += callEngine(js, kMessages);
    }
    state.counters["js_ns_per_message"] =
        js_seconds * 1e9 / (static_cast<double>(kMessages) * state.iterations());
    state.counters["plus_ns_per_message"] =
        plus_seconds * 1e9 / (static_cast<double>(kMessages) * state.iterations());
    state.counters["ratio_js_to_plus"] = js_seconds / plus_seconds;
    state.counters["ratio_engine_call_to_plus"] = engine_seconds / plus_seconds;
    state.counters["engine_growth_bytes"] = static_cast<double>(engine_growth);
    state.counters["heap_growth_bytes"] = static_cast<double>(live_growth);
    object_free(js);
    object_free(plus);
    object_free(&counter->ob);
}
BENCHMARK(BM_JsAddOneAgainstPlusOne)->Unit(benchmark::kMillisecond)->Iterations(2);

// A script of `lines` lines: functions, loops and data, as a long script holds them.
std::string scriptOf(long lines) {
    std::string text;
    for (long i = 0; i < lines; i += 5) {
        const std::string n = std::to_string(i);
        text += "function f" + n + "(a, b) {\n";
        text += "    var t = [a, b, " + n + ", \"s" + n + "\"];\n";
        text += "    for (var i = 0; i < 2; i++) t.push(i * " + n + ");\n";
        text += "    return t.length + a * b;\n";
        text += "}\n";
    }
    return text;
}

double loadSeconds(const std::string &path, int times) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i)
        object_free(jsBox(path));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

void BM_JsLoadTenThousandAgainstOneThousandLines(benchmark::State &state) {
    setUp();
    const std::string small = scratchFile("lines_1000.js", scriptOf(1000));
    const std::string large = scratchFile("lines_10000.js", scriptOf(10000));
    loadSeconds(large, 1);
    double small_seconds = 0, large_seconds = 0;
    for (auto _ : state) {
        small_seconds += loadSeconds(small, 20);
        large_seconds += loadSeconds(large, 2);
    }
    state.counters["ms_1000_lines"] = small_seconds * 1e3 / state.iterations();
    state.counters["ms_10000_lines"] = large_seconds * 1e3 / state.iterations();
    state.counters["ratio_10000_to_1000"] = large_seconds / small_seconds;
}
BENCHMARK(BM_JsLoadTenThousandAgainstOneThousandLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
