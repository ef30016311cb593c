// "ezdac~" and "ezadc~", Max's button forms of dac~ and adc~, headless: ezdac~ has two signal
// inlets to output channels 1 and 2, written as dac~'s are (with --audio-out FILE, summed
// into FILE; without it nothing is added to the chain); ezadc~ has two signal outlets from
// input channels 1 and 2, read as adc~'s are (--audio-in FILE, or silence). Their messages, at
// the left inlet: an int, non-zero to start audio and 0 to stop it; "start"; "stop";
// "startwindow" (audio for everything: the host has one signal chain); "local 0/1", also an
// attribute, which only chooses between start and startwindow for a click. A click on the
// box (`click NAME`) turns audio on when it is off and off when it is on.
// Chosen where Max's pages are silent (unverified): the mapping of start and stop onto the
// host's audio, as for dac~ (canvas_start_dsp at the sample rate and vector size last used).
// Left out: "open" and "wclose" (no status window), the colours and the drawing of the button.
#include <cstddef>

#include "builtins/builtin_classes.h"
#include "builtins/signal/audio_files.h"
#include "builtins/signal/audio_outputs.h"
#include "builtins/signal/audio_transport.h"
#include "z_dsp.h"
#include "builtins/builtin_values.h"

namespace maxhost_tool {

namespace {

constexpr long kEzChannels = 2; // channels 1 and 2

struct t_ez_audio {
    t_pxobject ob;
    long local;
};

t_class *ezdac_class = nullptr;
t_class *ezadc_class = nullptr;

void ezdac_perform64(t_object *, t_object *, double **ins, long numins, double **, long,
                     long frames, long, void *) {
    addToAudioOutput(ins, numins < kEzChannels ? numins : kEzChannels, nullptr, frames);
}

void ezdacDsp64(t_ez_audio *x, t_object *dsp64, short *, double, long maxvectorsize, long) {
    if (!audioOutputWanted())
        return; // nothing to write to
    if (!reserveAudioOutputFor(&x->ob.z_ob, kEzChannels, maxvectorsize))
        return;
    const long file_channels = audioOutputFileChannels();
    if (file_channels > 0 && kEzChannels > file_channels)
        object_warn(&x->ob.z_ob, "the --audio-out file has %ld channel; channel 2 is left out",
                    file_channels);
    object_method(dsp64, gensym("dsp_add64"), x, ezdac_perform64, 0, nullptr);
}

void ezadc_perform64(t_object *, t_object *, double **, long, double **outs, long numouts,
                     long frames, long, void *) {
    for (long j = 0; j < numouts && j < kEzChannels; ++j)
        readAudioInput(j + 1, outs[j], frames);
}

void ezadcDsp64(t_ez_audio *x, t_object *dsp64, short *, double, long, long) {
    object_method(dsp64, gensym("dsp_add64"), x, ezadc_perform64, 0, nullptr);
}

void ez_audio_click(t_ez_audio *x) {
    audio_transport_int(&x->ob.z_ob, !sys_getdspstate());
}

void *ezAudioNew(t_class *c, long inlets, long ac, t_atom *av) {
    auto *x = static_cast<t_ez_audio *>(object_alloc(c));
    if (!x)
        return nullptr;
    dsp_setup(&x->ob, inlets);
    if (plainArgumentCount(ac, av) > 0)
        object_warn(&x->ob.z_ob, "%s takes no arguments; ignored", object_classname(x)->s_name);
    processAttributeArguments(x, ac, av);
    return x;
}

void *ezdacNew(t_symbol *, long ac, t_atom *av) {
    return ezAudioNew(ezdac_class, kEzChannels, ac, av);
}

void *ezadcNew(t_symbol *, long ac, t_atom *av) {
    auto *x = static_cast<t_ez_audio *>(ezAudioNew(ezadc_class, 0, ac, av));
    if (x)
        for (long j = 0; j < kEzChannels; ++j)
            outlet_new(x, "signal");
    return x;
}

void ez_audio_free(t_ez_audio *x) {
    dsp_free(&x->ob);
}

void ez_audio_attributes(t_class *c) {
    class_addattr(c, attr_offset_new("local", gensym("long"), 0, nullptr, nullptr,
                                     offsetof(t_ez_audio, local)));
}

template <typename Dsp, typename New>
BuiltinClass ezAudioClass(const char *name, t_class **c, New *creator, Dsp *dsp) {
    BuiltinClass b{{{name, c}},
                   sizeof(t_ez_audio),
                   creator,
                   ez_audio_free,
                   {{"dsp64", dsp, {A_CANT}},
                    {"int", audio_transport_int, {A_LONG}},
                    {"start", audio_transport_start},
                    {"startwindow", audio_transport_start},
                    {"stop", audio_transport_stop},
                    {kClickSelector, ez_audio_click, {A_CANT}}}};
    b.dsp = true;
    b.add_attributes = ez_audio_attributes;
    return b;
}

} // namespace

BuiltinClass builtinEzdac() {
    return ezAudioClass("ezdac~", &ezdac_class, ezdacNew, ezdacDsp64);
}

BuiltinClass builtinEzadc() {
    return ezAudioClass("ezadc~", &ezadc_class, ezadcNew, ezadcDsp64);
}

} // namespace maxhost_tool
