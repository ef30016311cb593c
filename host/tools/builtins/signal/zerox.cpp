// "zerox~", Max's zero-crossing detector. Outlet 1: a signal whose value is the number of zero
// crossings found in the previous signal vector, the same on every sample of a vector.
// Outlet 2: an impulse of the click volume on each sample where the input crossed zero, 0
// elsewhere. The argument is the click volume (1 by default); "set V" changes it.
// Chosen where Max's pages are silent (unverified): a crossing is a change of sign between
// two successive samples, 0 counted as positive; the sample before the first after each start
// of audio counts as 0, and outlet 1 sends 0 during the first vector; a number at the inlet is
// an error (it takes a signal).
// Left out: nothing of what the pages list.
#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_zerox {
    t_pxobject ob;
    double volume;
    double previous;
    double crossings; // found in the last vector computed
};

t_class *zerox_class = nullptr;

void zerox_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_zerox *>(ob);
    const double *in = ins[0];
    double *count = outs[0];
    double *click = outs[1];
    const double volume = x->volume;
    bool negative = x->previous < 0;
    long crossings = 0;
    // Every input sample is read before the outlets' vectors, which may share its memory,
    // are written at the same index; outlet 1's vector is filled only after.
    for (long i = 0; i < frames; ++i) {
        const bool now = in[i] < 0;
        const bool crossed = now != negative;
        negative = now;
        crossings += crossed;
        click[i] = crossed ? volume : 0.0;
    }
    x->previous = negative ? -1 : 0;
    const double previous_count = x->crossings;
    for (long i = 0; i < frames; ++i)
        count[i] = previous_count;
    x->crossings = static_cast<double>(crossings);
}

void zerox_dsp64(t_zerox *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, zerox_perform64, 0, nullptr);
}

void zerox_dspstate(t_zerox *x, long on) {
    if (on) {
        x->previous = 0;
        x->crossings = 0;
    }
}

void zerox_set(t_zerox *x, double volume) {
    x->volume = volume;
}

void zerox_float(t_zerox *x, double) {
    object_error(&x->ob.z_ob, "the inlet takes a signal; the click volume goes in set");
}

void zerox_int(t_zerox *x, t_atom_long v) {
    zerox_float(x, static_cast<double>(v));
}

void *zerox_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_zerox *>(object_alloc(zerox_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1);
    x->volume = 1;
    if (plainArgumentCount(ac, av) > 0) {
        if (av[0].a_type == A_LONG || av[0].a_type == A_FLOAT)
            x->volume = atom_getfloat(av);
        else
            object_error(&x->ob.z_ob, "the argument is the click volume; %s ignored",
                         atom_getsym(av)->s_name);
    }
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    outlet_new(x, "signal");
    outlet_new(x, "signal");
    return x;
}

void zerox_free(t_zerox *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinZerox() {
    BuiltinClass b{{{"zerox~", &zerox_class}},
                   sizeof(t_zerox),
                   zerox_new,
                   zerox_free,
                   {{"dsp64", zerox_dsp64, {A_CANT}},
                    {"dspstate", zerox_dspstate, {A_CANT}},
                    {"set", zerox_set, {A_FLOAT}},
                    {"float", zerox_float, {A_FLOAT}},
                    {"int", zerox_int, {A_LONG}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
