// "delay~", Max's delay by a whole number of samples: out[n] = in[n - d]. The arguments are the
// maximum delay in samples, the size of the memory (512 by default), and the first delay d (0).
// Inlet 2 takes d as an int, or a float truncated to an int, held to 0..maximum; "clear" zeroes
// the memory, "maxsize N" gives a memory of N samples. Each compile of the chain starts from a
// zeroed memory. d = 0 passes the input through; there is no feedback path, as in Max.
// Chosen where Max's pages are silent (unverified): "maxsize" zeroes the memory and holds d to
// the new maximum; a maximum below 0 is 0; a memory that cannot be had is an error and the
// object keeps the one it has (a new object gets none and refuses to be made); a new d takes
// effect at the start of the next vector.
// Left out: note values and time values for the delay (a list or a symbol at inlet 2 is an
// error), the "@interval" attribute and the others, ramping between delays.
#include <cstring>
#include <new>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_delay {
    t_pxobject ob;
    double *memory; // a ring of `mask + 1` samples, a power of two above the maximum
    long mask;
    long write; // where the next input sample goes
    long maximum;
    long delay;
};

t_class *delay_class = nullptr;

// A zeroed ring for `maximum` samples of delay (and the sample now), or false when memory runs
// out; the object keeps its old one then.
bool delayAllocate(t_delay *x, long maximum) {
    long size = 1;
    while (size < maximum + 1)
        size *= 2;
    auto *memory = new (std::nothrow) double[static_cast<std::size_t>(size)]();
    if (!memory) {
        object_error(&x->ob.z_ob, "no memory for a delay of %ld samples", maximum);
        return false;
    }
    delete[] x->memory;
    x->memory = memory;
    x->mask = size - 1;
    x->write = 0;
    x->maximum = maximum;
    if (x->delay > maximum)
        x->delay = maximum;
    return true;
}

// Each input sample is written before the delayed one is read, so that a delay of 0 passes it
// and the output may share the input's memory.
void delay_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_delay *>(ob);
    const double *in = ins[0];
    double *out = outs[0];
    double *memory = x->memory;
    const long mask = x->mask;
    const long delay = x->delay;
    long write = x->write;
    for (long i = 0; i < frames; ++i) {
        memory[write] = in[i];
        out[i] = memory[(write - delay) & mask];
        write = (write + 1) & mask;
    }
    x->write = write;
}

void delay_clear(t_delay *x) {
    std::memset(x->memory, 0, static_cast<std::size_t>(x->mask + 1) * sizeof(double));
}

void delay_dsp64(t_delay *x, t_object *dsp64, short *, double, long, long) {
    delay_clear(x);
    object_method(dsp64, gensym("dsp_add64"), x, delay_perform64, 0, nullptr);
}

void delay_int(t_delay *x, t_atom_long v) {
    if (proxy_getinlet(&x->ob.z_ob) != 1) {
        object_error(&x->ob.z_ob, "the left inlet takes a signal; the delay goes right");
        return;
    }
    x->delay = v < 0 ? 0 : (v > x->maximum ? x->maximum : static_cast<long>(v));
}

// Truncated once held to the maximum, so that no float (nor NaN, taken as 0) is too large for
// an int.
void delay_float(t_delay *x, double v) {
    const double longest = static_cast<double>(x->maximum);
    delay_int(x, static_cast<t_atom_long>(v > 0 ? (v < longest ? v : longest) : 0));
}

void delay_maxsize(t_delay *x, t_atom_long v) {
    delayAllocate(x, v < 0 ? 0 : static_cast<long>(v));
}

void delay_time_value(t_delay *x, t_symbol *s, long, t_atom *) {
    object_error(&x->ob.z_ob,
                 "this host's delay~ takes its delay as a number of samples; \"%s\" ignored",
                 s->s_name);
}

void *delay_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_delay *>(object_alloc(delay_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    const long maximum = n > 0 ? static_cast<long>(atom_getlong(av)) : 512;
    const long delay = n > 1 ? static_cast<long>(atom_getlong(av + 1)) : 0;
    x->delay = delay < 0 ? 0 : delay;
    dsp_setup(&x->ob, 2);
    outlet_new(x, "signal");
    if (!delayAllocate(x, maximum < 0 ? 0 : maximum)) {
        object_free(x);
        return nullptr;
    }
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    return x;
}

void delay_free(t_delay *x) {
    dsp_free(&x->ob);
    delete[] x->memory;
}

} // namespace

BuiltinClass builtinDelaySignal() {
    BuiltinClass b{{{"delay~", &delay_class}},
                   sizeof(t_delay),
                   delay_new,
                   delay_free,
                   {{"dsp64", delay_dsp64, {A_CANT}},
                    {"int", delay_int, {A_LONG}},
                    {"float", delay_float, {A_FLOAT}},
                    {"clear", delay_clear},
                    {"maxsize", delay_maxsize, {A_LONG}},
                    {"list", delay_time_value, {A_GIMME}},
                    {"anything", delay_time_value, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
