// The mix, reservation and mixer name shared by dac~, mc.dac~ and ezdac~.
#include "builtins/signal/audio_outputs.h"

#include "builtins/signal/audio_files.h"

namespace maxhost_tool {

// Adds rather than stores, so boxes or inputs that share a channel are summed; onVector clears the
// mix after each vector.
void addToAudioOutput(double *const *ins, long count, const long *channels, long frames) {
    for (long j = 0; j < count; ++j) {
        double *mix = audioOutputChannel(channels ? channels[j] : j + 1);
        if (!mix)
            continue;
        const double *in = ins[j];
        for (long i = 0; i < frames; ++i)
            mix[i] += in[i];
    }
}

bool reserveAudioOutputFor(t_object *x, long highest, long vectorsize) {
    if (reserveAudioOutput(highest, vectorsize))
        return true;
    object_error(x, "out of memory: nothing of this %s reaches --audio-out",
                 object_classname(x)->s_name);
    return false;
}

// A count of 0 means the file is not begun: its channels will still be taken from the mix, so
// there is nothing to warn of.
void warnChannelsPastAudioFile(t_object *x, long highest) {
    const long file_channels = audioOutputFileChannels();
    if (file_channels > 0 && highest > file_channels)
        object_warn(x, "the --audio-out file has %ld channels; channels above them are left out",
                    file_channels);
}

// Tests n rather than ac, so that an attribute name standing first is not taken for a mixer. With
// the arguments foo 3 4, n goes from 3 to 2 and av points at the 3.
void skipMixerName(t_object *x, long &ac, t_atom *&av, long &n) {
    if (n == 0 || av[0].a_type != A_SYM)
        return;
    object_error(x, "mixer names are not supported by this host's %s; %s ignored",
                 object_classname(x)->s_name, atom_getsym(av)->s_name);
    ++av;
    --ac;
    --n;
}

} // namespace maxhost_tool
