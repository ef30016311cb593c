// "mc.dac~ [CHANNEL...]", Max's audio output for one multichannel cord, headless as dac~ is:
// nothing is played, and with --audio-out FILE what reaches it is added into FILE's channels
// (summed with every dac~). With no argument, channel k of the cord goes to output k; with
// channel numbers, the cord's channels go to them in order and channels past them are left out.
// At the inlet: an int, non-zero to start audio and 0 to stop it; "start"; "stop";
// "startwindow", as dac~.
// Chosen where Max's pages are silent (unverified): with no argument the outputs are as many as
// the cord's channels when the chain is compiled; a channel number outside 1..1024 or a word is
// an error and that channel is 1 (as dac~). Left out: a mixer name as first argument (an
// error, as dac~), "open", "wclose", and a list or "set" of new channels; an "@name" argument
// is warned about.
#include <algorithm>

#include "builtins/builtin_classes.h"
#include "builtins/signal/audio_channels.h"
#include "builtins/signal/audio_files.h"
#include "builtins/signal/audio_outputs.h"
#include "builtins/signal/audio_transport.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_mc_dac {
    t_pxobject ob;
    AudioChannels channels; // count 0: channel k to output k
};

t_class *mc_dac_class = nullptr;

void mcDacPerform64(t_mc_dac *x, t_object *, double **ins, long numins, double **, long,
                    long frames, long, void *) {
    const bool mapped = x->channels.count > 0;
    const long n = mapped ? std::min(numins, x->channels.count) : numins;
    addToAudioOutput(ins, n, mapped ? x->channels.numbers : nullptr, frames);
}

void mc_dac_dsp64(t_mc_dac *x, t_object *dsp64, short *, double, long maxvectorsize, long) {
    if (!audioOutputWanted())
        return; // nothing to write to
    const long inputs =
        reinterpret_cast<t_atom_long>(object_method(dsp64, gensym("getnuminputchannels"), x, 0));
    const long highest = x->channels.count > 0 ? highestAudioChannel(x->channels)
                                               : std::min<long>(inputs, kHighestAudioChannel);
    if (!reserveAudioOutputFor(&x->ob.z_ob, highest, maxvectorsize))
        return;
    warnChannelsPastAudioFile(&x->ob.z_ob, highest);
    dsp_add64(dsp64, &x->ob.z_ob, reinterpret_cast<t_perfroutine64>(mcDacPerform64), 0, nullptr);
}

void *mc_dac_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_mc_dac *>(object_alloc(mc_dac_class));
    if (!x)
        return nullptr;
    long n = plainArgumentCount(ac, av);
    skipMixerName(&x->ob.z_ob, ac, av, n);
    dsp_setup(&x->ob, 1); // before anything can fail: the free method calls dsp_free
    x->ob.z_misc |= Z_MC_INLETS;
    x->channels = {0, nullptr};
    if (n > 0 && !makeAudioChannels(&x->ob.z_ob, n, av, x->channels)) {
        object_free(x);
        return nullptr;
    }
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    return x;
}

void mc_dac_free(t_mc_dac *x) {
    dsp_free(&x->ob);
    freeAudioChannels(x->channels);
}

} // namespace

BuiltinClass builtinMcDac() {
    BuiltinClass b{{{"mc.dac~", &mc_dac_class}},
                   sizeof(t_mc_dac),
                   mc_dac_new,
                   mc_dac_free,
                   {{"dsp64", mc_dac_dsp64, {A_CANT}},
                    {"int", audio_transport_int, {A_LONG}},
                    {"start", audio_transport_start},
                    {"startwindow", audio_transport_start},
                    {"stop", audio_transport_stop}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
