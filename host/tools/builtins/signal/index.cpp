// "index~", a buffer~ read by sample index: inlet 1 is a signal of frame indices, the output
// the sample of the chosen channel at each, with no interpolation. The arguments are the
// buffer~'s name and the channel (1 by default); inlet 2 takes an int channel; "set NAME"
// reads another buffer~.
// Chosen where Max's pages are silent (unverified): a fractional index is truncated toward
// zero; an index outside the buffer~ is held to its first or last frame (a NaN index reads
// frame 0); a channel above the buffer~'s is held to its last, below 1 to the first. While no
// buffer~ of the name exists, it is empty or it is being changed, the output is silence;
// "no buffer~ NAME" is posted when the box is made, renamed or its chain compiled without
// one. Left out: the attributes; an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/buffer_access.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_index {
    t_pxobject ob;
    t_buffer_ref *buffer;
    t_symbol *name;
    long channel; // 1-based, as given
};

t_class *index_class = nullptr;

void index_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long, long frames,
                     long, void *) {
    auto *x = reinterpret_cast<t_index *>(ob);
    const double *in = ins[0];
    double *out = outs[0];
    LockedBuffer b(x->buffer);
    if (!b.usable()) {
        for (long i = 0; i < frames; ++i)
            out[i] = 0;
        return;
    }
    const long channels = b.channels();
    const long channel = x->channel < 1 ? 0 : (x->channel > channels ? channels : x->channel) - 1;
    const float *samples = b.samples() + channel;
    const double last = static_cast<double>(b.frames() - 1);
    for (long i = 0; i < frames; ++i) {
        const double v = in[i];
        // Held before truncating, so that no index overflows a long; NaN fails both tests.
        const double held = v > 0 ? (v < last ? v : last) : 0.0;
        out[i] = samples[static_cast<long>(held) * channels];
    }
}

void index_dsp64(t_index *x, t_object *dsp64, short *, double, long, long) {
    reportMissingBuffer(&x->ob.z_ob, x->buffer, x->name);
    object_method(dsp64, gensym("dsp_add64"), x, index_perform64, 0, nullptr);
}

void index_int(t_index *x, t_atom_long v) {
    if (proxy_getinlet(&x->ob.z_ob) == 1)
        x->channel = static_cast<long>(v);
}

void index_float(t_index *x, double v) {
    index_int(x, wholeNumber(v));
}

void index_set(t_index *x, t_symbol *name) {
    renameBufferReference(&x->ob.z_ob, x->buffer, x->name, name);
}

t_max_err index_notify(t_index *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    return forwardBufferNotice(x->buffer, s, msg, sender, data);
}

void *index_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_index *>(object_alloc(index_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    x->name = bufferNameArgument(n, av);
    x->channel = n > 1 ? static_cast<long>(atom_getlong(av + 1)) : 1;
    dsp_setup(&x->ob, 2);
    outlet_new(x, "signal");
    x->buffer = openBufferReference(&x->ob.z_ob, x->name);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    return x;
}

void index_free(t_index *x) {
    dsp_free(&x->ob);
    if (x->buffer)
        object_free(x->buffer);
}

} // namespace

BuiltinClass builtinIndex() {
    BuiltinClass b{{{"index~", &index_class}},
                   sizeof(t_index),
                   index_new,
                   index_free,
                   {{"dsp64", index_dsp64, {A_CANT}},
                    {"int", index_int, {A_LONG}},
                    {"float", index_float, {A_FLOAT}},
                    {"set", index_set, {A_SYM}},
                    {"notify", index_notify, {A_CANT}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
