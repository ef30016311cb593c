// "sig~", Max's constant signal: each outlet sends its value on every sample. The arguments
// are the values, one outlet per number (none: one outlet of 0); an int or float at the inlet
// sets the first value, a list sets the values in order from the first.
// Chosen where Max's pages are silent (unverified): a list longer than the outlets sets as
// many as there are; at most 64 outlets. A number takes effect at the start of the next
// signal vector: the host applies messages between vectors, not at their sample within one.
// A signal at the inlet is accepted and ignored, as in Max.
// Left out: the attributes; an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/vector_loops.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

constexpr long kMaxSigOutlets = 64;

struct t_sig {
    t_pxobject ob;
    long count;
    double values[kMaxSigOutlets];
};

t_class *sig_class = nullptr;

MAXHOST_SIGNAL_BODY void sig_perform64(t_object *ob, t_object *, double **, long, double **outs,
                                       long numouts, long frames, long, void *) {
    const auto *x = reinterpret_cast<t_sig *>(ob);
    const long n = numouts < x->count ? numouts : x->count;
    for (long j = 0; j < n; ++j)
        fillVector(outs[j], frames, x->values[j]);
}

void sig_dsp64(t_sig *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, vectorRoutine<sig_perform64>(), 0, nullptr);
}

void sigSet(t_sig *x, long ac, const t_atom *av) {
    for (long i = 0; i < ac && i < x->count; ++i)
        if (av[i].a_type == A_LONG || av[i].a_type == A_FLOAT)
            x->values[i] = atom_getfloat(av + i);
}

void *sig_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_sig *>(object_alloc(sig_class));
    if (!x)
        return nullptr;
    long n = plainArgumentCount(ac, av);
    if (n > kMaxSigOutlets) {
        object_error(&x->ob.z_ob, "%ld values: at most %ld outlets; the rest left out", n,
                     kMaxSigOutlets);
        n = kMaxSigOutlets;
    }
    x->count = n > 0 ? n : 1;
    x->values[0] = 0;
    sigSet(x, n, av);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    dsp_setup(&x->ob, 1);
    for (long i = 0; i < x->count; ++i)
        outlet_new(x, "signal");
    return x;
}

void sig_free(t_sig *x) {
    dsp_free(&x->ob);
}

void sig_float(t_sig *x, double v) {
    x->values[0] = v;
}

void sig_int(t_sig *x, t_atom_long v) {
    x->values[0] = static_cast<double>(v);
}

void sig_list(t_sig *x, t_symbol *, long ac, t_atom *av) {
    sigSet(x, ac, av);
}

} // namespace

BuiltinClass builtinSig() {
    BuiltinClass b{{{"sig~", &sig_class}},
                   sizeof(t_sig),
                   sig_new,
                   sig_free,
                   {{"dsp64", sig_dsp64, {A_CANT}},
                    {"float", sig_float, {A_FLOAT}},
                    {"int", sig_int, {A_LONG}},
                    {"list", sig_list, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
