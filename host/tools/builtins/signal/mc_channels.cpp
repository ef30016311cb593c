// Max's objects that gather signals into a multichannel cord and take them apart again (none of
// them uses the mc. wrapper):
// - "mc.pack~ N" (default 2): N inlets, each a signal (only its first channel) or a number
//   while no signal is connected; one multichannel outlet of exactly N channels, channel k
//   being inlet k.
// - "mc.unpack~ N" (default 2): one multichannel inlet, N outlets; outlet k gives channel k, 0
//   when the cord has fewer; channels past N are ignored.
// - "mc.combine~ N" (default 2): N multichannel inlets; the outlet holds every channel of
//   every inlet, inlet 1's first, in order.
// - "mc.interleave~ N" (default 2): N multichannel inlets; the outlet takes the first channel
//   of each inlet in turn, then the second of each, and so on.
// An unconnected inlet counts one channel of zeros (a number into mc.combine~ or
// mc.interleave~ is that channel's value). Chosen where Max's pages are silent (unverified):
// N from 1 to 1024 (others are brought into that range, with an error); a number takes effect
// at the start of the next vector; mc.interleave~ skips an inlet that has run out of channels
// (inputs of 2 and 1 channels give a1 b1 a2). Left out: the `chans` attribute of mc.pack~ and
// mc.combine~, and mc.unpack~'s `replicate` and `select` (an "@name" argument is warned about).
#include <algorithm>
#include <cstring>

#include "builtins/builtin_classes.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

t_class *mc_pack_class = nullptr;
t_class *mc_unpack_class = nullptr;
t_class *mc_combine_class = nullptr;
t_class *mc_interleave_class = nullptr;

enum class McLayout { pack, unpack, combine, interleave };

// One record for the four: `count` is N; `channels` and `values` have one place per inlet (one
// for mc.unpack~), made with the object so that nothing is allocated once audio runs.
struct t_mc_channels {
    t_pxobject ob;
    McLayout layout;
    long count;
    long *channels;   // per inlet: its channels as the chain was compiled
    double *values;   // per inlet: the number it was sent
    short *connected; // per inlet: a signal reaches it
    long outputs;     // the channels of the multichannel outlet
};

long readCount(t_object *x, long ac, t_atom *av) {
    if (plainArgumentCount(ac, av) < 1)
        return 2;
    if (av[0].a_type != A_LONG && av[0].a_type != A_FLOAT) {
        object_error(x, "the count must be a number; 2 used");
        return 2;
    }
    const t_atom_long n = atom_getlong(av);
    if (n >= 1 && n <= MC_MAX_CHANS)
        return static_cast<long>(n);
    const long kept = n < 1 ? 1 : MC_MAX_CHANS;
    object_error(x, "the count must be 1 to %d; %ld used", MC_MAX_CHANS, kept);
    return kept;
}

long inletCount(const t_mc_channels *x) {
    return x->layout == McLayout::unpack ? 1 : x->count;
}

// The channels of the multichannel outlet: N for mc.pack~, the inlets' together for
// mc.combine~ and mc.interleave~ (mc.unpack~ has none).
long totalChannels(const t_mc_channels *x) {
    if (x->layout == McLayout::pack || x->layout == McLayout::unpack)
        return x->count;
    long total = 0;
    for (long k = 0; k < x->count; ++k)
        total += x->channels[k];
    return std::min<long>(total, MC_MAX_CHANS);
}

t_mc_channels *makeChannels(t_class *c, McLayout layout, long ac, t_atom *av) {
    auto *x = static_cast<t_mc_channels *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->layout = layout;
    x->count = readCount(&x->ob.z_ob, ac, av);
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    const long inlets = inletCount(x);
    // Before anything can fail: the free method calls dsp_free.
    dsp_setup(&x->ob, inlets);
    x->channels = reinterpret_cast<long *>(sysmem_newptrclear(sizeof(long) * inlets));
    x->values = reinterpret_cast<double *>(sysmem_newptrclear(sizeof(double) * inlets));
    x->connected = reinterpret_cast<short *>(sysmem_newptrclear(sizeof(short) * inlets));
    if (!x->channels || !x->values || !x->connected) {
        object_error(&x->ob.z_ob, "out of memory; not made");
        object_free(x);
        return nullptr;
    }
    for (long k = 0; k < inlets; ++k)
        x->channels[k] = 1;
    // Routing only: outputs are written channel by channel from the inputs, which must not be
    // the same vectors.
    x->ob.z_misc |= Z_NO_INPLACE;
    if (layout != McLayout::pack)
        x->ob.z_misc |= Z_MC_INLETS;
    x->outputs = totalChannels(x);
    if (layout == McLayout::unpack)
        for (long k = 0; k < x->count; ++k)
            outlet_new(x, "signal");
    else
        outlet_new(x, "multichannelsignal");
    return x;
}

void mc_channels_free(t_mc_channels *x) {
    dsp_free(&x->ob);
    sysmem_freeptr(x->channels);
    sysmem_freeptr(x->values);
    sysmem_freeptr(x->connected);
}

void *mcPackNew(t_symbol *, long ac, t_atom *av) {
    return makeChannels(mc_pack_class, McLayout::pack, ac, av);
}

void *mcUnpackNew(t_symbol *, long ac, t_atom *av) {
    return makeChannels(mc_unpack_class, McLayout::unpack, ac, av);
}

void *mcCombineNew(t_symbol *, long ac, t_atom *av) {
    return makeChannels(mc_combine_class, McLayout::combine, ac, av);
}

void *mcInterleaveNew(t_symbol *, long ac, t_atom *av) {
    return makeChannels(mc_interleave_class, McLayout::interleave, ac, av);
}

// A signal, or the number while none is connected.
inline void fill(double *out, const double *in, bool connected, double value, long n) {
    if (connected)
        std::memcpy(out, in, sizeof(double) * static_cast<std::size_t>(n));
    else
        std::fill(out, out + n, value);
}

void mcPackPerform64(t_mc_channels *x, t_object *, double **ins, long numins, double **outs,
                     long numouts, long n, long, void *) {
    const long m = std::min(numins, numouts);
    for (long k = 0; k < m; ++k)
        fill(outs[k], ins[k], x->connected[k], x->values[k], n);
    for (long k = m; k < numouts; ++k)
        std::fill(outs[k], outs[k] + n, 0.0);
}

void mcUnpackPerform64(t_mc_channels *, t_object *, double **ins, long numins, double **outs,
                       long numouts, long n, long, void *) {
    for (long k = 0; k < numouts; ++k)
        if (k < numins)
            std::memcpy(outs[k], ins[k], sizeof(double) * static_cast<std::size_t>(n));
        else
            std::fill(outs[k], outs[k] + n, 0.0);
}

// ins holds inlet 1's channels, then inlet 2's, and so on.
void mcCombinePerform64(t_mc_channels *x, t_object *, double **ins, long numins, double **outs,
                        long numouts, long n, long, void *) {
    long in = 0, out = 0;
    for (long k = 0; k < x->count && out < numouts; ++k)
        for (long c = 0; c < x->channels[k] && in < numins && out < numouts; ++c, ++in, ++out)
            fill(outs[out], ins[in], x->connected[k], x->values[k], n);
    for (; out < numouts; ++out)
        std::fill(outs[out], outs[out] + n, 0.0);
}

void mcInterleavePerform64(t_mc_channels *x, t_object *, double **ins, long numins, double **outs,
                           long numouts, long n, long, void *) {
    long out = 0;
    long widest = 0;
    for (long k = 0; k < x->count; ++k)
        widest = std::max(widest, x->channels[k]);
    for (long c = 0; c < widest && out < numouts; ++c) {
        long first = 0; // inlet k's first channel in ins
        for (long k = 0; k < x->count && out < numouts; first += x->channels[k], ++k)
            if (c < x->channels[k] && first + c < numins)
                fill(outs[out++], ins[first + c], x->connected[k], x->values[k], n);
    }
    for (; out < numouts; ++out)
        std::fill(outs[out], outs[out] + n, 0.0);
}

// Told by the chain, before multichanneloutputs and dsp64, how many channels an inlet has.
long mc_channels_inputchanged(t_mc_channels *x, long index, long count) {
    const long inlets = inletCount(x);
    if (index < 0 || index >= inlets || x->channels[index] == count)
        return false;
    x->channels[index] = count;
    return true;
}

long mc_channels_multichanneloutputs(t_mc_channels *x, long) {
    x->outputs = totalChannels(x);
    return x->outputs;
}

void mc_channels_dsp64(t_mc_channels *x, t_object *dsp64, short *count, double, long, long) {
    const long inlets = inletCount(x);
    for (long k = 0; k < inlets; ++k) {
        x->connected[k] = count[k];
        if (x->layout != McLayout::pack)
            x->channels[k] = reinterpret_cast<t_atom_long>(
                object_method(dsp64, gensym("getnuminputchannels"), x, k));
    }
    t_perfroutine64 perform = nullptr;
    switch (x->layout) {
    case McLayout::pack: perform = reinterpret_cast<t_perfroutine64>(mcPackPerform64); break;
    case McLayout::unpack: perform = reinterpret_cast<t_perfroutine64>(mcUnpackPerform64); break;
    case McLayout::combine: perform = reinterpret_cast<t_perfroutine64>(mcCombinePerform64); break;
    case McLayout::interleave:
        perform = reinterpret_cast<t_perfroutine64>(mcInterleavePerform64);
        break;
    }
    dsp_add64(dsp64, &x->ob.z_ob, perform, 0, nullptr);
}

// A number is the value of the inlet it reaches while no signal is connected there.
void mc_channels_float(t_mc_channels *x, double f) {
    const long inlet = proxy_getinlet(&x->ob.z_ob);
    if (x->layout == McLayout::unpack) {
        object_error(&x->ob.z_ob, "takes a signal, not a number; ignored");
        return;
    }
    if (inlet >= 0 && inlet < x->count)
        x->values[inlet] = f;
}

void mc_channels_int(t_mc_channels *x, t_atom_long n) {
    mc_channels_float(x, static_cast<double>(n));
}

BuiltinClass describe(const char *name, t_class **c, void *(*make)(t_symbol *, long, t_atom *)) {
    BuiltinClass b{{{name, c}},
                   sizeof(t_mc_channels),
                   make,
                   mc_channels_free,
                   {{"dsp64", mc_channels_dsp64, {A_CANT}},
                    {"inputchanged", mc_channels_inputchanged, {A_CANT}},
                    {"multichanneloutputs", mc_channels_multichanneloutputs, {A_CANT}},
                    {"int", mc_channels_int, {A_LONG}},
                    {"float", mc_channels_float, {A_FLOAT}}}};
    b.dsp = true;
    return b;
}

} // namespace

BuiltinClass builtinMcPack() {
    return describe("mc.pack~", &mc_pack_class, mcPackNew);
}

BuiltinClass builtinMcUnpack() {
    return describe("mc.unpack~", &mc_unpack_class, mcUnpackNew);
}

BuiltinClass builtinMcCombine() {
    return describe("mc.combine~", &mc_combine_class, mcCombineNew);
}

BuiltinClass builtinMcInterleave() {
    return describe("mc.interleave~", &mc_interleave_class, mcInterleaveNew);
}

} // namespace maxhost_tool
