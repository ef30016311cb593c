// "click~", Max's impulse generator: a bang plays the impulse shape once, one value a sample;
// the outlet is 0 otherwise. The arguments are the shape, up to 256 values (none: a single
// 1); "set V1 V2 ..." replaces it, its length the number of values.
// Chosen where Max's pages are silent (unverified): a bang starts the shape at the start of
// the next vector (the host applies messages between vectors), and a bang while it plays
// starts it again; "set" with no values restores the single 1; a shape being played when
// "set" comes goes on with the new values from the same position (to its new end); values
// beyond 256 are left out, with an error.
// Left out: nothing of what the pages list.
#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

constexpr long kMaxClickValues = 256;

struct t_click {
    t_pxobject ob;
    long length;
    long position; // the next value to send; length or more: not playing
    double shape[kMaxClickValues];
};

t_class *click_class = nullptr;

void click_perform64(t_object *ob, t_object *, double **, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_click *>(ob);
    double *out = outs[0];
    long i = 0;
    while (i < frames && x->position < x->length)
        out[i++] = x->shape[x->position++];
    for (; i < frames; ++i)
        out[i] = 0;
}

void click_dsp64(t_click *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, click_perform64, 0, nullptr);
}

void click_bang(t_click *x) {
    x->position = 0;
}

void click_set(t_click *x, t_symbol *, long ac, t_atom *av) {
    if (ac > kMaxClickValues) {
        object_error(&x->ob.z_ob, "%ld values: at most %ld; the rest left out", ac,
                     kMaxClickValues);
        ac = kMaxClickValues;
    }
    long n = 0;
    for (long i = 0; i < ac; ++i) {
        if (av[i].a_type == A_LONG || av[i].a_type == A_FLOAT)
            x->shape[n++] = atom_getfloat(av + i);
        else
            object_error(&x->ob.z_ob, "the shape is numbers; %s left out",
                         atom_getsym(av + i)->s_name);
    }
    if (n == 0) {
        x->shape[0] = 1;
        n = 1;
    }
    const bool playing = x->position < x->length;
    x->length = n;
    if (!playing)
        x->position = n;
}

void *click_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_click *>(object_alloc(click_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 1);
    click_set(x, nullptr, plainArgumentCount(ac, av), av);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    outlet_new(x, "signal");
    return x;
}

void click_free(t_click *x) {
    dsp_free(&x->ob);
}

} // namespace

BuiltinClass builtinClickSignal() {
    BuiltinClass b{
        {{"click~", &click_class}},
        sizeof(t_click),
        click_new,
        click_free,
        {{"dsp64", click_dsp64, {A_CANT}}, {"bang", click_bang}, {"set", click_set, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
