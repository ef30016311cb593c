// "poke~", a buffer~ written sample by sample: inlet 1 is the value (a signal, or a number),
// inlet 2 the frame index (a signal, or an int), inlet 3 the channel (an int, 1-based). Each
// sample of a vector writes the value at the index; a number in inlet 1 while no signal is
// connected there is written at once at the current index (unless the index is -1), and is
// the value the signal index writes from then on. "list VALUE INDEX [CHANNEL]" in inlet 1
// writes one value (the reverse of peek~'s order, as Max has it). The arguments are the
// buffer~'s name and the channel (1); "set NAME" writes another buffer~. No outlets. Every
// vector or message that wrote marks the buffer~ dirty (its referers hear "buffer_modified").
// Chosen where Max's pages are silent (unverified): a fractional index is truncated toward
// zero; an index below 0 or past the end, or a channel outside the buffer~'s, writes
// nothing; with a value signal and no index signal every sample of the vector is written at
// the number index, so the vector's last one stays; with neither signal nothing is written
// while audio runs. While no usable buffer~ of the name exists nothing is written; a message
// then posts "no buffer~ NAME" (audio says it when the chain is compiled). A float in inlet 2
// is taken as an int. Left out: the attributes; an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/buffer_access.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_poke {
    t_pxobject ob;
    t_buffer_ref *buffer;
    t_symbol *name;
    long channel; // 1-based
    double value; // while no signal reaches inlet 1
    long index;   // while no signal reaches inlet 2
};

t_class *poke_class = nullptr;

// The frame index a signal or number names, or -1 for none inside `frames`.
inline long pokeFrame(double index, long frames) {
    return index >= 0 && index < static_cast<double>(frames) ? static_cast<long>(index) : -1;
}

template <bool ValueSignal, bool IndexSignal>
void pokePerform64(t_object *ob, t_object *, double **ins, long, double **, long, long frames, long,
                   void *) {
    auto *x = reinterpret_cast<t_poke *>(ob);
    LockedBuffer b(x->buffer);
    if (!b.usable() || x->channel < 1 || x->channel > b.channels())
        return;
    const double *value = ins[0];
    const double *index = ins[1];
    const long length = b.frames();
    const long channels = b.channels();
    float *samples = b.samples() + (x->channel - 1);
    const double fixed_value = x->value;
    const long fixed_frame = x->index < length ? x->index : -1;
    bool wrote = false;
    for (long i = 0; i < frames; ++i) {
        const long frame = IndexSignal ? pokeFrame(index[i], length) : fixed_frame;
        if (frame < 0)
            continue;
        samples[frame * channels] = static_cast<float>(ValueSignal ? value[i] : fixed_value);
        wrote = true;
    }
    if (wrote)
        b.markDirty();
}

void pokeNothing64(t_object *, t_object *, double **, long, double **, long, long, long, void *) {}

void poke_dsp64(t_poke *x, t_object *dsp64, short *count, double, long, long) {
    reportMissingBuffer(&x->ob.z_ob, x->buffer, x->name);
    t_perfroutine64 f = count[0]
                            ? (count[1] ? pokePerform64<true, true> : pokePerform64<true, false>)
                            : (count[1] ? pokePerform64<false, true> : pokeNothing64);
    object_method(dsp64, gensym("dsp_add64"), x, f, 0, nullptr);
}

void pokeWrite(t_poke *x, double value, double index, long channel) {
    LockedBuffer b(x->buffer);
    if (!b.usable()) {
        reportUnusableBuffer(&x->ob.z_ob, x->buffer, x->name);
        return;
    }
    const long frame = pokeFrame(index, b.frames());
    if (frame < 0 || channel < 1 || channel > b.channels())
        return;
    b.samples()[frame * b.channels() + channel - 1] = static_cast<float>(value);
    b.markDirty();
}

void poke_float(t_poke *x, double v) {
    switch (proxy_getinlet(&x->ob.z_ob)) {
    case 0:
        x->value = v;
        if (x->index != -1)
            pokeWrite(x, v, static_cast<double>(x->index), x->channel);
        break;
    case 1: x->index = wholeNumber(v); break;
    default: x->channel = wholeNumber(v); break;
    }
}

void poke_int(t_poke *x, t_atom_long v) {
    poke_float(x, static_cast<double>(v));
}

void poke_list(t_poke *x, t_symbol *, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob.z_ob) != 0 || ac < 2) {
        object_error(&x->ob.z_ob, "list: expected VALUE INDEX [CHANNEL] in the left inlet");
        return;
    }
    const long channel = ac > 2 ? static_cast<long>(atom_getlong(av + 2)) : x->channel;
    pokeWrite(x, atom_getfloat(av), static_cast<double>(atom_getlong(av + 1)), channel);
}

void poke_set(t_poke *x, t_symbol *name) {
    renameBufferReference(&x->ob.z_ob, x->buffer, x->name, name);
}

t_max_err poke_notify(t_poke *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    return forwardBufferNotice(x->buffer, s, msg, sender, data);
}

void *poke_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_poke *>(object_alloc(poke_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    x->name = bufferNameArgument(n, av);
    x->channel = n > 1 ? static_cast<long>(atom_getlong(av + 1)) : 1;
    x->index = -1;
    dsp_setup(&x->ob, 3);
    x->buffer = openBufferReference(&x->ob.z_ob, x->name);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    return x;
}

void poke_free(t_poke *x) {
    dsp_free(&x->ob);
    if (x->buffer)
        object_free(x->buffer);
}

} // namespace

BuiltinClass builtinPoke() {
    BuiltinClass b{{{"poke~", &poke_class}},
                   sizeof(t_poke),
                   poke_new,
                   poke_free,
                   {{"dsp64", poke_dsp64, {A_CANT}},
                    {"int", poke_int, {A_LONG}},
                    {"float", poke_float, {A_FLOAT}},
                    {"list", poke_list, {A_GIMME}},
                    {"set", poke_set, {A_SYM}},
                    {"notify", poke_notify, {A_CANT}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
