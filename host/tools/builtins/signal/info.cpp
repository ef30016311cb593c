// "info~", what a buffer~ holds, with audio on or off: a bang reports, right to left, out of
// outlet 10 the length in frames, 9 the channels, 8 the name of the file last read into it
// (when there is one), 7 the length in ms, and 1 its sample rate. Outlets 2 to 6 are the
// file's instrument data and its sustain and release loop points in Max; this host's buffer~
// reads neither from a file (docs/audio-interface.md), and an item a file did not have sends
// nothing, as Max's page says, so they send nothing. The argument is the buffer~'s name;
// "set NAME" reports on another buffer~.
// Chosen where Max's pages are silent (unverified): outlets 9 and 10 (channels and frames),
// which later Max versions add, in that order; the file name leaves as "symbol NAME"; a bang
// with no buffer~ of the name posts "no buffer~ NAME" and sends nothing; a buffer~ with no
// samples reports 0 frames, 0 ms and its channels. Left out: the attributes; an "@name"
// argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/buffer_access.h"

namespace maxhost_tool {

namespace {

constexpr int kInfoOutlets = 10;

struct t_info {
    t_object ob;
    void *outlets[kInfoOutlets]; // left to right
    t_buffer_ref *buffer;
    t_symbol *name;
};

t_class *info_class = nullptr;

void info_bang(t_info *x) {
    t_buffer_obj *b = x->buffer ? buffer_ref_getobject(x->buffer) : nullptr;
    if (!b) {
        object_error(&x->ob, "no buffer~ %s", x->name->s_name);
        return;
    }
    // Read whole before anything leaves: what the outlets reach may change the buffer~.
    const t_atom_long frames = buffer_getframecount(b);
    const t_atom_long channels = buffer_getchannelcount(b);
    const double rate = static_cast<double>(buffer_getsamplerate(b));
    const double per_ms = static_cast<double>(buffer_getmillisamplerate(b));
    t_symbol *file = buffer_getfilename(b);
    outlet_int(x->outlets[9], frames);
    outlet_int(x->outlets[8], channels);
    if (file && file != gensym("")) {
        t_atom a;
        atom_setsym(&a, file);
        outlet_anything(x->outlets[7], gensym("symbol"), 1, &a);
    }
    outlet_float(x->outlets[6], per_ms > 0 ? static_cast<double>(frames) / per_ms : 0.0);
    outlet_float(x->outlets[0], rate);
}

void info_set(t_info *x, t_symbol *name) {
    x->name = name;
    if (x->buffer)
        buffer_ref_set(x->buffer, name);
}

t_max_err info_notify(t_info *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    return forwardBufferNotice(x->buffer, s, msg, sender, data);
}

void *info_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_info *>(object_alloc(info_class));
    if (!x)
        return nullptr;
    x->name = bufferNameArgument(plainArgumentCount(ac, av), av);
    const char *types[kInfoOutlets] = {"float", "list",  "float", "float", "float",
                                       "float", "float", nullptr, "int",   "int"};
    for (int i = kInfoOutlets - 1; i >= 0; --i) // each new outlet goes to the left
        x->outlets[i] = outlet_new(x, types[i]);
    x->buffer = buffer_ref_new(&x->ob, x->name);
    warnUnsupportedAttributes(&x->ob, ac, av);
    return x;
}

void info_free(t_info *x) {
    if (x->buffer)
        object_free(x->buffer);
}

} // namespace

BuiltinClass builtinInfo() {
    return BuiltinClass{
        {{"info~", &info_class}},
        sizeof(t_info),
        info_new,
        info_free,
        {{"bang", info_bang}, {"set", info_set, {A_SYM}}, {"notify", info_notify, {A_CANT}}}};
}

} // namespace maxhost_tool
