// "dac~", Max's audio output, headless: nothing is played. The arguments are the logical
// output channels, one signal inlet each (none: channels 1 and 2). With --audio-out FILE on
// the maxhost command line, what reaches every dac~ is summed per channel and written to FILE
// (audio_files.h); without it a dac~ adds nothing to the signal chain. At the left inlet: an
// int, non-zero to start audio and 0 to stop it; "start"; "stop"; "startwindow", which starts
// audio for everything, as the host has one signal chain; a list of channel numbers (or "set"
// and them) gives the first inlets new channels, from the next vector on.
// Chosen where Max's pages are silent (unverified): the mapping of start and stop onto the
// host's audio (canvas_start_dsp at the sample rate and vector size last used); a channel
// beyond the --audio-out file's channels (fixed when audio first starts) is left out of the
// file, with a warning. Left out: a mixer name as first argument (an error), "open" and
// "wclose" (no status window); an "@name" argument is warned about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/audio_channels.h"
#include "builtins/signal/audio_files.h"
#include "builtins/signal/audio_outputs.h"
#include "builtins/signal/audio_transport.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_dac {
    t_pxobject ob;
    AudioChannels channels;
};

t_class *dac_class = nullptr;

void dac_perform64(t_object *ob, t_object *, double **ins, long numins, double **, long,
                   long frames, long, void *) {
    const auto *x = reinterpret_cast<t_dac *>(ob);
    const long n = numins < x->channels.count ? numins : x->channels.count;
    addToAudioOutput(ins, n, x->channels.numbers, frames);
}

void dac_dsp64(t_dac *x, t_object *dsp64, short *, double, long maxvectorsize, long) {
    if (!audioOutputWanted())
        return; // nothing to write to
    const long highest = highestAudioChannel(x->channels);
    if (!reserveAudioOutputFor(&x->ob.z_ob, highest, maxvectorsize))
        return;
    warnChannelsPastAudioFile(&x->ob.z_ob, highest);
    object_method(dsp64, gensym("dsp_add64"), x, dac_perform64, 0, nullptr);
}

void dac_list(t_dac *x, t_symbol *, long ac, t_atom *av) {
    assignAudioChannels(&x->ob.z_ob, x->channels, ac, av);
    // Room for a new channel now, so that it is heard from the next vector on.
    if (audioOutputWanted() &&
        !reserveAudioOutput(highestAudioChannel(x->channels), sys_getmaxblksize()))
        object_error(&x->ob.z_ob, "out of memory: a new channel is left out until audio restarts");
}

void *dac_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_dac *>(object_alloc(dac_class));
    if (!x)
        return nullptr;
    long n = plainArgumentCount(ac, av);
    skipMixerName(&x->ob.z_ob, ac, av, n);
    dsp_setup(&x->ob, n > 0 ? n : 2); // before anything can fail: the free method calls dsp_free
    if (!makeAudioChannels(&x->ob.z_ob, n, av, x->channels)) {
        object_free(x);
        return nullptr;
    }
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    return x;
}

void dac_free(t_dac *x) {
    dsp_free(&x->ob);
    freeAudioChannels(x->channels);
}

} // namespace

BuiltinClass builtinDac() {
    BuiltinClass b{{{"dac~", &dac_class}},
                   sizeof(t_dac),
                   dac_new,
                   dac_free,
                   {{"dsp64", dac_dsp64, {A_CANT}},
                    {"int", audio_transport_int, {A_LONG}},
                    {"start", audio_transport_start},
                    {"startwindow", audio_transport_start},
                    {"stop", audio_transport_stop},
                    {"list", dac_list, {A_GIMME}},
                    {"set", dac_list, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
