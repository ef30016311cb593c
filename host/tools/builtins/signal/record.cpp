// "record~", signals written into a buffer~: the arguments are the buffer~'s name and the
// number of channels (1), giving that many signal inlets, then one for the start and one for
// the end of the recording in ms (numbers; the end 0 or past the buffer~: its end). An int in
// inlet 1 starts (non-zero) or stops (0) the recording, which begins at the start point, or
// where the last one stopped when the attribute append is 1; it stops at the end point, or
// goes on from the start point when loop is 1. The outlet is the sync signal: the recording
// position from 0 (start point) to 1 (end point). Each vector that wrote marks the buffer~
// dirty (its referers hear "buffer_modified").
// Chosen where Max's pages are silent (unverified): the sync signal holds its last value while
// not recording; ms become frames at the buffer~'s own rate, one frame per sample (no rate
// conversion); channels past the buffer~'s are not written; a missing, empty or changing
// buffer~ is not written (nothing advances), and "no buffer~ NAME" is posted when the box is
// made, renamed or its chain compiled without one; a float in inlet 1 is taken as an int.
// Left out: the loopstart and loopend attributes (the inlets set the points), time values
// other than ms; other "@name" arguments are errors (no such attribute).
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/signal/buffer_access.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

constexpr long kMaxRecordChannels = 64;

struct t_record {
    t_pxobject ob;
    t_buffer_ref *buffer;
    t_symbol *name;
    long channels;
    double start_ms;
    double end_ms;
    long append;
    long loop;
    bool recording;
    bool has_position; // a recording has run: append goes on from `position`
    long position;     // the next frame written
    double sync;
};

t_class *record_class = nullptr;

void record_perform64(t_object *ob, t_object *, double **ins, long, double **outs, long,
                      long frames, long, void *) {
    auto *x = reinterpret_cast<t_record *>(ob);
    double *out = outs[0];
    LockedBuffer b(x->buffer);
    if (!x->recording || !b.timed()) {
        for (long i = 0; i < frames; ++i)
            out[i] = x->sync;
        return;
    }
    const double per_ms = b.framesPerMs();
    const long length = b.frames();
    // Held in double before converting, so that any number of ms gives a frame.
    const double last = static_cast<double>(length - 1);
    const double start_frame = x->start_ms * per_ms;
    const double end_frame = x->end_ms * per_ms;
    const long first =
        start_frame > 0 ? static_cast<long>(start_frame < last ? start_frame : last) : 0;
    long end = x->end_ms > 0 && end_frame < static_cast<double>(length)
                   ? static_cast<long>(end_frame)
                   : length;
    if (end <= first)
        end = first + 1;
    const long written = x->channels < b.channels() ? x->channels : b.channels();
    const long stride = b.channels();
    float *samples = b.samples();
    long position = x->position;
    if (position < first || position >= end)
        position = first;
    const double span = static_cast<double>(end - first);
    bool recording = true;
    for (long i = 0; i < frames; ++i) {
        if (recording) {
            for (long c = 0; c < written; ++c)
                samples[position * stride + c] = static_cast<float>(ins[c][i]);
            ++position;
            if (position >= end) {
                if (x->loop) {
                    position = first;
                } else {
                    recording = false;
                    out[i] = 1;
                    continue;
                }
            }
        }
        out[i] = recording ? static_cast<double>(position - first) / span : 1.0;
    }
    x->position = position;
    x->has_position = true;
    x->recording = recording;
    x->sync = out[frames - 1];
    b.markDirty();
}

void record_dsp64(t_record *x, t_object *dsp64, short *, double, long, long) {
    reportMissingBuffer(&x->ob.z_ob, x->buffer, x->name);
    object_method(dsp64, gensym("dsp_add64"), x, record_perform64, 0, nullptr);
}

void record_int(t_record *x, t_atom_long v) {
    const long inlet = proxy_getinlet(&x->ob.z_ob);
    if (inlet == 0) {
        if (v && !x->recording && !(x->append && x->has_position))
            x->position = -1; // from the start point
        x->recording = v != 0;
    } else if (inlet == x->channels) {
        x->start_ms = static_cast<double>(v);
    } else if (inlet == x->channels + 1) {
        x->end_ms = static_cast<double>(v);
    }
}

void record_float(t_record *x, double v) {
    const long inlet = proxy_getinlet(&x->ob.z_ob);
    if (inlet == x->channels)
        x->start_ms = v;
    else if (inlet == x->channels + 1)
        x->end_ms = v;
    else
        record_int(x, wholeNumber(v));
}

void record_set(t_record *x, t_symbol *name) {
    renameBufferReference(&x->ob.z_ob, x->buffer, x->name, name);
}

t_max_err record_notify(t_record *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    return forwardBufferNotice(x->buffer, s, msg, sender, data);
}

void *record_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_record *>(object_alloc(record_class));
    if (!x)
        return nullptr;
    const long n = plainArgumentCount(ac, av);
    x->name = bufferNameArgument(n, av);
    x->channels = channelCountArgument(&x->ob.z_ob, n, av, 1, kMaxRecordChannels);
    x->position = -1;
    dsp_setup(&x->ob, x->channels + 2);
    outlet_new(x, "signal");
    x->buffer = openBufferReference(&x->ob.z_ob, x->name);
    processAttributeArguments(x, ac, av);
    return x;
}

void record_free(t_record *x) {
    dsp_free(&x->ob);
    if (x->buffer)
        object_free(x->buffer);
}

void record_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("append", gensym("long"), 0, nullptr, nullptr,
                                     offsetof(t_record, append)));
    class_addattr(
        c, attr_offset_new("loop", gensym("long"), 0, nullptr, nullptr, offsetof(t_record, loop)));
}

} // namespace

BuiltinClass builtinRecord() {
    BuiltinClass b{{{"record~", &record_class}},
                   sizeof(t_record),
                   record_new,
                   record_free,
                   {{"dsp64", record_dsp64, {A_CANT}},
                    {"int", record_int, {A_LONG}},
                    {"float", record_float, {A_FLOAT}},
                    {"set", record_set, {A_SYM}},
                    {"notify", record_notify, {A_CANT}}}};
    b.dsp = true;
    b.add_attributes = record_attributes;
    return b;
}

} // namespace maxhost_tool
