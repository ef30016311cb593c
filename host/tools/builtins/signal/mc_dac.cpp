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
    for (long j = 0; j < n; ++j) {
        double *mix = audioOutputChannel(mapped ? x->channels.numbers[j] : j + 1);
        if (!mix)
            continue;
        const double *in = ins[j];
        for (long i = 0; i < frames; ++i)
            mix[i] += in[i];
    }
}

void mc_dac_dsp64(t_mc_dac *x, t_object *dsp64, short *, double, long maxvectorsize, long) {
    if (!audioOutputWanted())
        return; // nothing to write to
    const long inputs =
        reinterpret_cast<t_atom_long>(object_method(dsp64, gensym("getnuminputchannels"), x, 0));
    const long highest = x->channels.count > 0 ? highestAudioChannel(x->channels)
                                               : std::min<long>(inputs, kHighestAudioChannel);
    if (!reserveAudioOutput(highest, maxvectorsize)) {
        object_error(&x->ob.z_ob, "out of memory: nothing of this mc.dac~ reaches --audio-out");
        return;
    }
    const long file_channels = audioOutputFileChannels();
    if (file_channels > 0 && highest > file_channels)
        object_warn(&x->ob.z_ob,
                    "the --audio-out file has %ld channels; channels above them are left out",
                    file_channels);
    dsp_add64(dsp64, &x->ob.z_ob, reinterpret_cast<t_perfroutine64>(mcDacPerform64), 0, nullptr);
}

void mc_dac_int(t_mc_dac *, t_atom_long on) {
    if (on)
        canvas_start_dsp();
    else
        canvas_stop_dsp();
}

void mc_dac_start(t_mc_dac *) {
    canvas_start_dsp();
}

void mc_dac_stop(t_mc_dac *) {
    canvas_stop_dsp();
}

void *mc_dac_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_mc_dac *>(object_alloc(mc_dac_class));
    if (!x)
        return nullptr;
    long n = plainArgumentCount(ac, av);
    if (n > 0 && av[0].a_type == A_SYM) {
        object_error(&x->ob.z_ob,
                     "mixer names are not supported by this host's mc.dac~; %s ignored",
                     atom_getsym(av)->s_name);
        ++av;
        --ac;
        --n;
    }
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
                    {"int", mc_dac_int, {A_LONG}},
                    {"start", mc_dac_start},
                    {"startwindow", mc_dac_start},
                    {"stop", mc_dac_stop}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
