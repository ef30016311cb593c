// Painting UI boxes: 10 000 and 100 000 boxes of a UI class with a layer (its background, made
// once) and a few strokes of its own each frame, painted into one picture through their paint
// methods. Prints the time per box at both sizes, with the growth (the whole frame at 100 000
// within 12 times the one at 10 000: linear), and the allocations of a frame once the layers
// exist, which must be none.
//
//   ui_paint_bench [--benchmark_filter=...]   (built in Release with -DLUMO_BUILD_BENCH=ON)
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdio>
#include <map>
#include <vector>

#include "allocation_count.h"
#include "ext.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "jpatcher_api.h"
#include "maxhost/ui_view.h"

namespace {

struct Meter {
    t_jbox box;
    double level;
};

t_class *g_meter = nullptr;
t_symbol *g_layer = nullptr;

// The background and frame in a layer; the level bar drawn each frame.
void meter_paint(Meter *x, t_object *view) {
    t_rect r;
    jbox_get_rect_for_view(&x->box.b_ob, view, &r);
    if (t_jgraphics *layer = jbox_start_layer(&x->box.b_ob, view, g_layer, r.width, r.height)) {
        jgraphics_set_source_rgba(layer, 0.2, 0.2, 0.2, 1);
        jgraphics_rectangle_rounded(layer, 0, 0, r.width, r.height, 4, 4);
        jgraphics_fill(layer);
        jgraphics_set_source_rgba(layer, 0.8, 0.8, 0.8, 1);
        jgraphics_rectangle(layer, 0.5, 0.5, r.width - 1, r.height - 1);
        jgraphics_stroke(layer);
        jbox_end_layer(&x->box.b_ob, view, g_layer);
    }
    jbox_paint_layer(&x->box.b_ob, view, g_layer, 0, 0);
    auto *g = reinterpret_cast<t_jgraphics *>(patcherview_get_jgraphics(view));
    jgraphics_set_source_rgba(g, 0.1, 0.9, 0.3, 1);
    jgraphics_rectangle(g, 2, r.height * (1 - x->level), r.width - 4, r.height * x->level);
    jgraphics_fill(g);
}

void defineMeter() {
    if (g_meter)
        return;
    t_class *c = class_new("bench.meter", nullptr, nullptr, sizeof(Meter), nullptr, 0, 0);
    jbox_initclass(c, 0);
    class_addmethod(c, reinterpret_cast<method>(reinterpret_cast<void (*)()>(meter_paint)), "paint",
                    A_CANT, 0);
    class_register(CLASS_NOBOX, c);
    g_meter = c;
    g_layer = gensym("background");
}

constexpr int kCanvas = 1024;
constexpr double kBox = 16;

// The boxes in a grid over the canvas, row after row, starting again at the top when full.
std::vector<t_object *> makeMeters(long count) {
    defineMeter();
    std::vector<t_object *> boxes;
    boxes.reserve(static_cast<std::size_t>(count));
    const long perRow = static_cast<long>(kCanvas / kBox);
    for (long i = 0; i < count; ++i) {
        auto *x = static_cast<Meter *>(object_alloc(g_meter));
        jbox_new(&x->box, 0, 0, nullptr); // no dictionary: the header keeps its defaults
        x->box.b_patching_rect = {static_cast<double>(i % perRow) * kBox,
                                  static_cast<double>((i / perRow) % perRow) * kBox, kBox, kBox};
        x->level = static_cast<double>(i % 10) / 10.;
        jbox_ready(&x->box);
        boxes.push_back(&x->box.b_ob);
    }
    return boxes;
}

void freeMeters(std::vector<t_object *> &boxes) {
    for (t_object *b : boxes) {
        jbox_free(reinterpret_cast<t_jbox *>(b));
        object_free(b);
    }
    boxes.clear();
}

long paintFrame(const std::vector<t_object *> &boxes, t_jgraphics *g) {
    long painted = 0;
    for (t_object *b : boxes) {
        const t_rect &r = reinterpret_cast<t_jbox *>(b)->b_patching_rect;
        painted += maxhost_paint_box(b, g, r.x, r.y) == MAX_ERR_NONE;
    }
    return painted;
}

struct Figures {
    std::map<long, double> nsPerBox;
    std::map<long, double> allocationsPerFrame;
};
Figures g_figures;

// One frame of all the boxes; the first frame (which makes the layers) is not timed.
void PaintFrame(benchmark::State &state) {
    const long count = state.range(0);
    std::vector<t_object *> boxes = makeMeters(count);
    cairo_surface_t *canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvas, kCanvas);
    t_jgraphics *g = maxhost_jgraphics_on_cairo(canvas);
    if (paintFrame(boxes, g) != count)
        state.SkipWithError("a box was not painted");
    const long before = bench::allocation_count();
    paintFrame(boxes, g);
    const long allocations = bench::allocation_count() - before;
    for (auto _ : state)
        benchmark::DoNotOptimize(paintFrame(boxes, g));
    state.counters["ns_per_box"] = benchmark::Counter(
        static_cast<double>(count) * 1e-9,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = static_cast<double>(allocations);
    jgraphics_destroy(g);
    cairo_surface_destroy(canvas);
    freeMeters(boxes);
}
BENCHMARK(PaintFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Aggregate || r.error_occurred)
                continue;
            const long size = std::stol(r.run_name.args);
            const auto ns = r.counters.find("ns_per_box");
            const auto allocations = r.counters.find("allocations_per_frame");
            if (ns != r.counters.end()) {
                double &best = g_figures.nsPerBox[size];
                best = best == 0 ? ns->second.value : std::min(best, ns->second.value);
            }
            if (allocations != r.counters.end())
                g_figures.allocationsPerFrame[size] = allocations->second.value;
        }
    }
};

} // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bool failed = false;
    std::printf("\n");
    const auto &ns = g_figures.nsPerBox;
    if (ns.count(10000) && ns.count(100000)) {
        // The whole frame: ten times the boxes must take at most twelve times as long.
        const double ratio = ns.at(100000) * 100000 / (ns.at(10000) * 10000);
        const bool pass = ratio <= 12;
        failed |= !pass;
        std::printf("%s  paint 100000 UI boxes: %.0f ns per box, the frame %.2f x the frame of "
                    "10000 (%.0f ns per box; at most 12)\n",
                    pass ? "PASS" : "FAIL", ns.at(100000), ratio, ns.at(10000));
    }
    for (const auto &a : g_figures.allocationsPerFrame) {
        const bool pass = a.second == 0;
        failed |= !pass;
        std::printf("%s  paint %ld UI boxes with their layers made: %.0f allocations per frame\n",
                    pass ? "PASS" : "FAIL", a.first, a.second);
    }
    return failed ? 1 : 0;
}
