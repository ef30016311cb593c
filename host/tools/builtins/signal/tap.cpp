// "tapin~" and "tapout~", Max's delay line in two objects: tapin~ writes its input into a memory
// of its maximum delay (the argument in ms, 100 by default); a cord from its outlet to tapout~'s
// left inlet shares that memory with the tapout~, as in Max, where the outlet carries no signal:
// when the chain is compiled, tapin~ sends "tapconnect" with itself out of it. tapout~ has one
// tap per argument (delays in ms, one tap of 0 by default), each an inlet and an outlet: a
// number gives a fixed delay of whole samples, a signal a delay read per sample between two
// samples (linear interpolation, unverified: Max's page does not say which). Delays are held
// between one vector (Max's minimum, which lets a tapout~ feed its own tapin~) and the maximum.
// A number or "clear" at tapin~ zeroes the memory (a number gives a new maximum too); each
// compile of the chain starts from a zeroed memory.
// Chosen where Max's pages are silent (unverified): the memory holds the maximum delay plus two
// vectors, so that tapout~ gives the same samples whether it runs before or after its tapin~
// in the chain (the two feed each other through no signal cord, so either order can happen):
// it reads relative to the start of the vector, which it finds from the count of vectors the
// tapin~ has written; a fixed delay in ms is rounded to the nearest sample; the memory is
// resized when the chain is compiled at another sample rate or vector size; a tapout~ whose
// tapin~ is freed, or that no tapin~ has reached, gives zeros; the link lasts one compile of
// the chain: each compile the tapin~ counts and sends "tapconnect" anew, and a tapout~ whose
// tapin~ has compiled since the tapconnect it heard (the cord removed: no message says a cord
// has gone) gives zeros from that compile on, and lets the memory go at its next tapconnect or
// when freed; of two tapin~ objects corded to one tapout~, the last to send "tapconnect" in a
// compile is the one it reads; a memory that cannot be had is an error, and zeros come out
// until one can.
// Left out: mc.tapin~/mc.tapout~ (the mc. wrapper makes them, but gives an mc.tapin~ no outlet
// to cord from, so its mc.tapout~ gives zeros), the "unique" attribute and the others; note values and time
// values for delays.
#include <cmath>
#include <cstring>
#include <new>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

// The memory a tapin~ writes and its tapout~ objects read, kept while any of them holds it.
struct TapMemory {
    long holders = 1;
    double *ring = nullptr; // a power of two of samples (mask + 1)
    long mask = 0;
    long write = 0;        // where the next sample goes
    long vector_start = 0; // where the last vector written began
    long vectors = 0;      // written since the chain was compiled
    long maximum = 0;      // the longest delay, in samples
    long compiles = 0;     // chain compiles the tapin~ has been through
};

void releaseTapMemory(TapMemory *m) {
    if (m && --m->holders == 0) {
        delete[] m->ring;
        delete m;
    }
}

struct t_tapin {
    t_pxobject ob;
    TapMemory *memory;
    double maximum_ms;
    double sr;
    long vector_size;
    void *outlet;
};

struct t_tapout {
    t_pxobject ob;
    TapMemory *memory;
    long linked_compile; // memory->compiles when its tapin~ last reached this tapout~
    long taps;
    double *delay_ms;   // per tap, while no signal reaches its inlet
    bool *signal_delay; // per tap: a signal reaches its inlet
    long vectors;       // computed since the chain was compiled
    double sr;
    long vector_size;
};

t_class *tapin_class = nullptr;
t_class *tapout_class = nullptr;

// A zeroed memory for the tapin~'s maximum at this sample rate and vector size; an error and no
// memory when it cannot be had.
void tapinAllocate(t_tapin *x) {
    TapMemory *m = x->memory;
    const long maximum = static_cast<long>(std::ceil(x->maximum_ms * x->sr / 1000));
    const long longest = maximum > x->vector_size ? maximum : x->vector_size;
    long size = 1;
    while (size < longest + 2 * x->vector_size + 2)
        size *= 2;
    if (!m->ring || m->mask + 1 != size) {
        delete[] m->ring;
        m->ring = new (std::nothrow) double[static_cast<std::size_t>(size)];
        if (!m->ring) {
            object_error(&x->ob.z_ob, "no memory for a delay of %g ms", x->maximum_ms);
            m->mask = 0;
            return;
        }
        m->mask = size - 1;
    }
    std::memset(m->ring, 0, static_cast<std::size_t>(size) * sizeof(double));
    m->maximum = longest;
    m->write = m->vector_start = 0;
}

void tapin_perform64(t_object *ob, t_object *, double **ins, long, double **, long, long frames,
                     long, void *) {
    TapMemory *m = reinterpret_cast<t_tapin *>(ob)->memory;
    if (!m->ring)
        return;
    const double *in = ins[0];
    double *ring = m->ring;
    const long mask = m->mask;
    long write = m->write;
    m->vector_start = write;
    for (long i = 0; i < frames; ++i) {
        ring[write] = in[i];
        write = (write + 1) & mask;
    }
    m->write = write;
    ++m->vectors;
}

void tapin_dsp64(t_tapin *x, t_object *dsp64, short *, double samplerate, long maxvectorsize,
                 long) {
    x->sr = samplerate;
    x->vector_size = maxvectorsize;
    tapinAllocate(x);
    // Counted from the compile only, as tapout~ counts its own: a new maximum while audio runs
    // keeps the count going.
    x->memory->vectors = 0;
    ++x->memory->compiles;
    object_method(dsp64, gensym("dsp_add64"), x, tapin_perform64, 0, nullptr);
    t_atom self;
    atom_setobj(&self, x);
    outlet_anything(x->outlet, gensym("tapconnect"), 1, &self);
}

void tapin_float(t_tapin *x, double v) {
    x->maximum_ms = v > 0 ? v : 0;
    tapinAllocate(x);
}

void tapin_int(t_tapin *x, t_atom_long v) {
    tapin_float(x, static_cast<double>(v));
}

void tapin_clear(t_tapin *x) {
    TapMemory *m = x->memory;
    if (m->ring)
        std::memset(m->ring, 0, static_cast<std::size_t>(m->mask + 1) * sizeof(double));
}

void *tapin_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_tapin *>(object_alloc(tapin_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    const double ms = n > 0 ? atom_getfloat(av) : 100;
    x->maximum_ms = ms > 0 ? ms : 0;
    x->sr = sys_getsr();
    x->vector_size = sys_getmaxblksize();
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 1);
    x->outlet = outlet_new(x, nullptr);
    x->memory = new (std::nothrow) TapMemory;
    if (!x->memory) {
        object_error(&x->ob.z_ob, "no memory for a delay line");
        object_free(x);
        return nullptr;
    }
    tapinAllocate(x);
    return x;
}

// The memory's samples go at once: a tapout~ still holding it reads zeros until the chain is
// compiled again.
void tapin_free(t_tapin *x) {
    dsp_free(&x->ob);
    if (x->memory) {
        delete[] x->memory->ring;
        x->memory->ring = nullptr;
        x->memory->mask = 0;
        releaseTapMemory(x->memory);
    }
}

// One tap at a fixed delay of whole samples, from `start`, the ring position of this vector's
// first sample.
void tapoutFixed(const TapMemory &m, long start, long delay, double *out, long frames) {
    const double *ring = m.ring;
    const long mask = m.mask;
    const long from = start - delay;
    for (long i = 0; i < frames; ++i)
        out[i] = ring[(from + i) & mask];
}

// One tap at a delay in ms per sample, read between two samples. Each delay sample is read
// before the output sample is written, so the output may share the delay's memory.
void tapoutVarying(const TapMemory &m, long start, const double *delay_ms, double *out, long frames,
                   double samples_per_ms, double shortest) {
    const double *ring = m.ring;
    const long mask = m.mask;
    const double longest = static_cast<double>(m.maximum);
    for (long i = 0; i < frames; ++i) {
        double d = delay_ms[i] * samples_per_ms;
        d = d > shortest ? (d < longest ? d : longest) : shortest;
        const double position = static_cast<double>(start + i) - d;
        const double whole = std::floor(position);
        const double fraction = position - whole;
        const long at = static_cast<long>(whole);
        const double a = ring[at & mask];
        // A fraction of 0 reads one sample only: the next one may not be written yet.
        out[i] = fraction > 0 ? a + fraction * (ring[(at + 1) & mask] - a) : a;
    }
}

void tapout_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                      long frames, long, void *) {
    auto *x = reinterpret_cast<t_tapout *>(ob);
    // Every dsp64 of a compile comes before its first vector: a tapin~ that compiled without
    // reaching this tapout~ is no longer corded to it.
    const TapMemory *m =
        x->memory && x->memory->compiles == x->linked_compile ? x->memory : nullptr;
    const bool tapin_ran = m && m->vectors > x->vectors;
    ++x->vectors;
    if (!m || !m->ring) {
        for (long t = 0; t < x->taps; ++t)
            std::memset(outs[t], 0, static_cast<std::size_t>(frames) * sizeof(double));
        return;
    }
    const long start = tapin_ran ? m->vector_start : m->write;
    const double samples_per_ms = x->sr / 1000;
    const double shortest = static_cast<double>(x->vector_size);
    for (long t = 0; t < x->taps; ++t) {
        if (x->signal_delay[t]) {
            tapoutVarying(*m, start, ins[t], outs[t], frames, samples_per_ms, shortest);
        } else {
            // Held in double first, so that no delay (nor NaN) is too large to round.
            const double d = x->delay_ms[t] * samples_per_ms;
            const double longest = static_cast<double>(m->maximum);
            const double held = d > shortest ? (d < longest ? d : longest) : shortest;
            tapoutFixed(*m, start, std::lround(held), outs[t], frames);
        }
    }
}

void tapout_dsp64(t_tapout *x, t_object *dsp64, short *count, double samplerate, long maxvectorsize,
                  long) {
    x->sr = samplerate;
    x->vector_size = maxvectorsize;
    x->vectors = 0;
    for (long t = 0; t < x->taps; ++t)
        x->signal_delay[t] = count[t] != 0;
    object_method(dsp64, gensym("dsp_add64"), x, tapout_perform64, 0, nullptr);
}

void tapout_tapconnect(t_tapout *x, t_symbol *, long ac, t_atom *av) {
    auto *from = static_cast<t_object *>(ac == 1 ? atom_getobj(av) : nullptr);
    if (!from || object_classname(from) != gensym("tapin~") || proxy_getinlet(&x->ob.z_ob) != 0) {
        object_error(&x->ob.z_ob, "tapconnect comes from a tapin~ into the left inlet");
        return;
    }
    TapMemory *m = reinterpret_cast<t_tapin *>(from)->memory;
    x->linked_compile = m->compiles;
    if (m == x->memory)
        return;
    ++m->holders;
    releaseTapMemory(x->memory);
    x->memory = m;
}

void tapout_float(t_tapout *x, double v) {
    x->delay_ms[proxy_getinlet(&x->ob.z_ob)] = v;
}

void tapout_int(t_tapout *x, t_atom_long v) {
    tapout_float(x, static_cast<double>(v));
}

void *tapout_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_tapout *>(object_alloc(tapout_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    x->taps = n > 0 ? n : 1;
    x->sr = sys_getsr();
    x->vector_size = sys_getmaxblksize();
    x->delay_ms = new (std::nothrow) double[static_cast<std::size_t>(x->taps)]();
    x->signal_delay = new (std::nothrow) bool[static_cast<std::size_t>(x->taps)]();
    dsp_setup(&x->ob, x->taps);
    for (long t = 0; t < x->taps; ++t)
        outlet_new(x, "signal");
    if (!x->delay_ms || !x->signal_delay) {
        object_error(&x->ob.z_ob, "no memory for %ld taps", x->taps);
        object_free(x);
        return nullptr;
    }
    for (long t = 0; t < n; ++t)
        x->delay_ms[t] = atom_getfloat(av + t);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    return x;
}

void tapout_free(t_tapout *x) {
    dsp_free(&x->ob);
    releaseTapMemory(x->memory);
    delete[] x->delay_ms;
    delete[] x->signal_delay;
}

} // namespace

BuiltinClass builtinTapin() {
    BuiltinClass b{{{"tapin~", &tapin_class}},
                   sizeof(t_tapin),
                   tapin_new,
                   tapin_free,
                   {{"dsp64", tapin_dsp64, {A_CANT}},
                    {"float", tapin_float, {A_FLOAT}},
                    {"int", tapin_int, {A_LONG}},
                    {"clear", tapin_clear}}};
    b.dsp = true;
    return b;
}

BuiltinClass builtinTapout() {
    BuiltinClass b{{{"tapout~", &tapout_class}},
                   sizeof(t_tapout),
                   tapout_new,
                   tapout_free,
                   {{"dsp64", tapout_dsp64, {A_CANT}},
                    {"float", tapout_float, {A_FLOAT}},
                    {"int", tapout_int, {A_LONG}},
                    {"tapconnect", tapout_tapconnect, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
