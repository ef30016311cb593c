// "gate~", Max's signal router: inlet 2's signal leaves by the outlet that inlet 1 chooses, a
// number or, when a signal is connected there, per sample that signal: 0 or less closes all
// (every outlet sends 0), v from 1 on opens outlet floor(v), and above the number of outlets
// the last one. Closed outlets send 0. The arguments are the number of outlets (1 by default)
// and the outlet open at first (0, none, by default).
// Chosen where Max's pages are silent (unverified): numbers choose as the signal does (a float
// is taken down to a whole number; nan closes); a choice by number takes effect at the start
// of the next vector; at most 256 outlets. The whole chain is computed also while the gate is
// closed (Max may switch off a begin~ section before it).
// Left out: the attributes "ramptime" (alias "ramp") and "stepmode", whose crossfade and steps
// the pages do not give exactly: an "@name" argument is warned about; a number at inlet 2 is
// an error (it takes the signal).
#include <cmath>

#include "builtins/builtin_classes.h"
#include "builtins/signal/signal_choice.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_gate_signal {
    t_pxobject ob;
    long outlets;
    long open; // 0: all closed, else 1..outlets
};

t_class *gate_signal_class = nullptr;

void gate_signal_number_perform64(t_object *ob, t_object *, double **ins, long, double **outs,
                                  long numouts, long frames, long, void *) {
    const auto *x = reinterpret_cast<t_gate_signal *>(ob);
    const double *in = ins[1];
    // The open outlet first: a closed one may share the input's vector, cleared only after.
    if (x->open > 0 && outs[x->open - 1] != in) {
        double *out = outs[x->open - 1];
        for (long i = 0; i < frames; ++i)
            out[i] = in[i];
    }
    for (long j = 0; j < numouts; ++j) {
        if (j == x->open - 1)
            continue;
        double *out = outs[j];
        for (long i = 0; i < frames; ++i)
            out[i] = 0;
    }
}

void gate_signal_signal_perform64(t_object *ob, t_object *, double **ins, long, double **outs,
                                  long numouts, long frames, long, void *) {
    const auto *x = reinterpret_cast<t_gate_signal *>(ob);
    const double *choice = ins[0];
    const double *in = ins[1];
    for (long i = 0; i < frames; ++i) {
        const double v = in[i]; // both read before any outlet's sample is written
        const long k = signalChoice(choice[i], x->outlets);
        for (long j = 0; j < numouts; ++j)
            outs[j][i] = j == k - 1 ? v : 0.0;
    }
}

void gate_signal_dsp64(t_gate_signal *x, t_object *dsp64, short *count, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x,
                  count[0] ? gate_signal_signal_perform64 : gate_signal_number_perform64, 0,
                  nullptr);
}

void gate_signal_float(t_gate_signal *x, double v) {
    if (proxy_getinlet(&x->ob.z_ob) == 0)
        x->open = signalChoice(std::floor(v), x->outlets);
    else
        object_error(&x->ob.z_ob, "the right inlet takes the signal; the choice goes left");
}

void gate_signal_int(t_gate_signal *x, t_atom_long v) {
    gate_signal_float(x, static_cast<double>(v));
}

void *gate_signal_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_gate_signal *>(object_alloc(gate_signal_class));
    if (!x)
        return nullptr;
    const SignalChoiceArguments arguments =
        readSignalChoiceArguments(&x->ob.z_ob, ac, av, "outlets");
    x->outlets = arguments.count;
    x->open = arguments.open;
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 2);
    for (long j = 0; j < x->outlets; ++j)
        outlet_new(x, "signal");
    return x;
}

void gate_signal_free(t_gate_signal *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinGateSignal() {
    BuiltinClass b{{{"gate~", &gate_signal_class}},
                   sizeof(t_gate_signal),
                   gate_signal_new,
                   gate_signal_free,
                   {{"dsp64", gate_signal_dsp64, {A_CANT}},
                    {"float", gate_signal_float, {A_FLOAT}},
                    {"int", gate_signal_int, {A_LONG}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
