// What dac~, mc.dac~ and ezdac~ share on the way to --audio-out (audio_files.h): their
// inputs added into the mix, the mix reserved when the chain is compiled, and dac~'s and
// mc.dac~'s refusal of a mixer name.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_AUDIO_OUTPUTS_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_AUDIO_OUTPUTS_H

#include "ext.h"
#include "ext_obex.h"

namespace maxhost_tool {

// Adds inputs 0..count-1 of a vector into the mix: input j into output channels[j], or into
// output j + 1 when channels is null. A channel the mix has no room for is left out.
void addToAudioOutput(double *const *ins, long count, const long *channels, long frames);

// Reserves the mix up to channel highest for vectors of vectorsize. When memory runs out,
// false, after the error "nothing of this CLASS reaches --audio-out": the box then adds
// nothing to the chain, and the rest of the chain runs.
bool reserveAudioOutputFor(t_object *x, long highest, long vectorsize);

// Warns, when the --audio-out file has fewer channels than highest, that those above them are
// left out of it.
void warnChannelsPastAudioFile(t_object *x, long highest);

// A first argument that is a word names a mixer, which this host has none of: an error of x,
// and the word is skipped (av and ac move past it, and n, the count of plain arguments).
void skipMixerName(t_object *x, long &ac, t_atom *&av, long &n);

} // namespace maxhost_tool

#endif
