// "selector~", Max's signal switch: inlet 1 chooses which of the inputs (inlets 2 and on)
// reaches the outlet, by a number or, when a signal is connected there, per sample by that
// signal: 0 or less is none (the output is 0), v from 1 on is input floor(v), and above the
// number of inputs the last one. The arguments are the number of inputs (1 by default) and
// the input open at first (0, none, by default).
// Chosen where Max's pages are silent (unverified): numbers choose as the signal does (a float
// is taken down to a whole number; nan is none); a choice by number takes effect at the start
// of the next vector; at most 256 inputs.
// Left out: the attributes "ramptime" (alias "ramp") and "stepmode", whose crossfade and steps
// the pages do not give exactly: an "@name" argument is warned about; a number at an input
// inlet is an error (the inputs take signals).
#include <cmath>

#include "builtins/builtin_classes.h"
#include "builtins/signal/signal_choice.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_selector {
    t_pxobject ob;
    long inputs;
    long open; // 0: none, else 1..inputs
};

t_class *selector_class = nullptr;

void selector_number_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                               long frames, long, void *) {
    const auto *x = reinterpret_cast<t_selector *>(ob);
    double *out = outs[0];
    if (x->open == 0) {
        for (long i = 0; i < frames; ++i)
            out[i] = 0;
        return;
    }
    const double *in = ins[x->open];
    if (in == out)
        return;
    for (long i = 0; i < frames; ++i)
        out[i] = in[i];
}

void selector_signal_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                               long frames, long, void *) {
    const auto *x = reinterpret_cast<t_selector *>(ob);
    const double *choice = ins[0];
    double *out = outs[0];
    for (long i = 0; i < frames; ++i) {
        const long k = signalChoice(choice[i], x->inputs);
        out[i] = k ? ins[k][i] : 0.0;
    }
}

void selector_dsp64(t_selector *x, t_object *dsp64, short *count, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x,
                  count[0] ? selector_signal_perform64 : selector_number_perform64, 0, nullptr);
}

void selector_float(t_selector *x, double v) {
    if (proxy_getinlet(&x->ob.z_ob) == 0)
        x->open = signalChoice(std::floor(v), x->inputs);
    else
        object_error(&x->ob.z_ob, "the inputs take signals; the choice goes left");
}

void selector_int(t_selector *x, t_atom_long v) {
    selector_float(x, static_cast<double>(v));
}

void *selector_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_selector *>(object_alloc(selector_class));
    if (!x)
        return nullptr;
    const SignalChoiceArguments arguments =
        readSignalChoiceArguments(&x->ob.z_ob, ac, av, "inputs");
    x->inputs = arguments.count;
    x->open = arguments.open;
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, x->inputs + 1);
    outlet_new(x, "signal");
    return x;
}

void selector_free(t_selector *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinSelectorSignal() {
    BuiltinClass b{{{"selector~", &selector_class}},
                   sizeof(t_selector),
                   selector_new,
                   selector_free,
                   {{"dsp64", selector_dsp64, {A_CANT}},
                    {"float", selector_float, {A_FLOAT}},
                    {"int", selector_int, {A_LONG}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
