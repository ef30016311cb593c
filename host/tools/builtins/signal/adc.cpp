// "adc~", Max's audio input, headless: each outlet is a logical input channel (the arguments;
// none: channels 1 and 2), silent, or with --audio-in FILE on the maxhost command line that
// file's channel of the same number, from its first frame at the first vector of audio on,
// then silence (audio_files.h). At the inlet: an int, non-zero to start audio and 0 to stop
// it; "start"; "stop"; "startwindow" (audio for everything: the host has one signal chain); a
// list of channel numbers (or "set" and them) gives the first outlets new channels.
// Chosen where Max's pages are silent (unverified): the file goes on where it was when audio
// starts again, all adc~ objects reading the same frames; a file at another sample rate plays
// as it is, with a warning. Left out: "open" (no status window); an "@name" argument is warned
// about.
#include "builtins/builtin_classes.h"
#include "builtins/signal/audio_channels.h"
#include "builtins/signal/audio_files.h"
#include "builtins/signal/audio_transport.h"
#include "z_dsp.h"

namespace maxhost_tool {

namespace {

struct t_adc {
    t_pxobject ob;
    AudioChannels channels;
};

t_class *adc_class = nullptr;

void adc_perform64(t_object *ob, t_object *, double **, long, double **outs, long numouts,
                   long frames, long, void *) {
    const auto *x = reinterpret_cast<t_adc *>(ob);
    const long n = numouts < x->channels.count ? numouts : x->channels.count;
    for (long j = 0; j < n; ++j)
        readAudioInput(x->channels.numbers[j], outs[j], frames);
}

void adc_dsp64(t_adc *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, adc_perform64, 0, nullptr);
}

void adc_list(t_adc *x, t_symbol *, long ac, t_atom *av) {
    assignAudioChannels(&x->ob.z_ob, x->channels, ac, av);
}

void *adc_new(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_adc *>(object_alloc(adc_class));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, 0); // before anything can fail: the free method calls dsp_free
    if (!makeAudioChannels(&x->ob.z_ob, plainArgumentCount(ac, av), av, x->channels)) {
        object_free(x);
        return nullptr;
    }
    warnUnsupportedAttributes(&x->ob.z_ob, ac, av);
    for (long i = 0; i < x->channels.count; ++i)
        outlet_new(x, "signal");
    return x;
}

void adc_free(t_adc *x) {
    dsp_free(&x->ob);
    freeAudioChannels(x->channels);
}

} // namespace

BuiltinClass builtinAdc() {
    BuiltinClass b{{{"adc~", &adc_class}},
                   sizeof(t_adc),
                   adc_new,
                   adc_free,
                   {{"dsp64", adc_dsp64, {A_CANT}},
                    {"int", audio_transport_int, {A_LONG}},
                    {"start", audio_transport_start},
                    {"startwindow", audio_transport_start},
                    {"stop", audio_transport_stop},
                    {"list", adc_list, {A_GIMME}},
                    {"set", adc_list, {A_GIMME}}}};
    b.dsp = true;
    return b;
}

} // namespace maxhost_tool
