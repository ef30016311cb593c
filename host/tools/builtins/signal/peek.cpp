// "peek~", a buffer~ read and written by messages, with audio on or off: a number in inlet 1
// is a frame index, and the sample of the channel there leaves the outlet as a float; but when
// a value arrived in inlet 2 since the last index, that value is written at the index instead
// (nothing leaves). "list INDEX VALUE [CHANNEL]" writes one value. Inlet 3 takes the channel
// (1-based). The arguments are the buffer~'s name, the channel (1) and the clip flag (0; 1:
// values written are held to -1..1, as "clip 0|1" sets); "set NAME" reads another buffer~.
// Writes mark the buffer~ dirty (its referers hear "buffer_modified").
// Chosen where Max's pages are silent (unverified): a fractional index is truncated toward
// zero; an index or channel outside the buffer~ does nothing, as for an index Max's page
// says; with no usable buffer~ of the name (missing, empty, being changed) an index or a
// write posts "no buffer~ NAME" and does nothing. A float in inlet 2 is a value to write
// (an int is converted). Left out: the attributes; an "@name" argument is warned about.
#include <cmath>

#include "builtins/builtin_classes.h"
#include "builtins/signal/buffer_access.h"

namespace maxhost_tool {

namespace {

struct t_peek {
    t_object ob;
    long inlet;
    void *value_inlet;
    void *channel_inlet;
    void *outlet;
    t_buffer_ref *buffer;
    t_symbol *name;
    long channel; // 1-based
    long clip;
    bool value_pending;
    double value;
};

t_class *peek_class = nullptr;

// The sample of `channel` at `index` in the buffer~, or null (reported) when there is none.
float *peekSample(t_peek *x, const LockedBuffer &b, double index, long channel) {
    if (!b.usable()) {
        reportUnusableBuffer(&x->ob, x->buffer, x->name);
        return nullptr;
    }
    if (!(index >= 0 && index < static_cast<double>(b.frames())) || channel < 1 ||
        channel > b.channels())
        return nullptr;
    return b.samples() + static_cast<long>(index) * b.channels() + (channel - 1);
}

void peekWrite(t_peek *x, double index, double value, long channel) {
    LockedBuffer b(x->buffer);
    float *at = peekSample(x, b, index, channel);
    if (!at)
        return;
    if (x->clip)
        value = value < -1 ? -1 : (value > 1 ? 1 : value);
    *at = static_cast<float>(value);
    b.markDirty();
}

void peekIndex(t_peek *x, double index) {
    if (x->value_pending) {
        x->value_pending = false;
        peekWrite(x, index, x->value, x->channel);
        return;
    }
    double v;
    {
        LockedBuffer b(x->buffer);
        const float *at = peekSample(x, b, index, x->channel);
        if (!at)
            return;
        v = *at;
    }
    outlet_float(x->outlet, v); // after unlocking: what it reaches may change the buffer~
}

void peek_float(t_peek *x, double v) {
    switch (proxy_getinlet(&x->ob)) {
    case 0: peekIndex(x, v); break;
    case 1:
        x->value = v;
        x->value_pending = true;
        break;
    default: x->channel = wholeNumber(v); break;
    }
}

void peek_int(t_peek *x, t_atom_long v) {
    peek_float(x, static_cast<double>(v));
}

void peek_list(t_peek *x, t_symbol *, long ac, t_atom *av) {
    if (proxy_getinlet(&x->ob) != 0 || ac < 2) {
        object_error(&x->ob, "list: expected INDEX VALUE [CHANNEL] in the left inlet");
        return;
    }
    const long channel = ac > 2 ? static_cast<long>(atom_getlong(av + 2)) : x->channel;
    peekWrite(x, atom_getfloat(av), atom_getfloat(av + 1), channel);
}

void peek_clip(t_peek *x, t_atom_long on) {
    x->clip = on != 0;
}

void peek_set(t_peek *x, t_symbol *name) {
    renameBufferReference(&x->ob, x->buffer, x->name, name);
}

t_max_err peek_notify(t_peek *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    return forwardBufferNotice(x->buffer, s, msg, sender, data);
}

void *peek_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_peek *>(object_alloc(peek_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    x->name = bufferNameArgument(n, av);
    x->channel = n > 1 ? static_cast<long>(atom_getlong(av + 1)) : 1;
    x->clip = n > 2 ? atom_getlong(av + 2) != 0 : 0;
    x->channel_inlet = proxy_new(x, 2, &x->inlet);
    x->value_inlet = proxy_new(x, 1, &x->inlet);
    x->outlet = outlet_new(x, "float");
    x->buffer = openBufferReference(&x->ob, x->name);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

void peek_free(t_peek *x) {
    if (x->buffer)
        object_free(x->buffer);
}

} // namespace

BuiltinClass builtinPeek() {
    return BuiltinClass{{{"peek~", &peek_class}},
                        sizeof(t_peek),
                        peek_new,
                        peek_free,
                        {{"int", peek_int, {A_LONG}},
                         {"float", peek_float, {A_FLOAT}},
                         {"list", peek_list, {A_GIMME}},
                         {"clip", peek_clip, {A_LONG}},
                         {"set", peek_set, {A_SYM}},
                         {"notify", peek_notify, {A_CANT}}}};
}

} // namespace maxhost_tool
