// The channel numbers of dac~ and adc~: their arguments, and the list that assigns them anew.
#ifndef MAXHOST_TOOL_BUILTINS_SIGNAL_AUDIO_CHANNELS_H
#define MAXHOST_TOOL_BUILTINS_SIGNAL_AUDIO_CHANNELS_H

#include "ext.h"
#include "ext_obex.h"

namespace maxhost_tool {

// Max's range of logical channels.
constexpr long kHighestAudioChannel = 1024;

// The object's channels, as its box says them: `count` numbers in a block of their own.
struct AudioChannels {
    long count;
    long *numbers;
};

// Reads the channel arguments (none: 1 and 2) into a new block; false when memory runs out. A
// number outside 1..1024 or a symbol is an error of x, and that channel is 1.
bool makeAudioChannels(t_object *x, long ac, const t_atom *av, AudioChannels &out);
void freeAudioChannels(AudioChannels &channels);

// "list" or "set": the channels of the first inlets or outlets anew, in order; a bad number is
// an error and keeps that one's channel.
void assignAudioChannels(t_object *x, AudioChannels &channels, long ac, const t_atom *av);

// The highest channel number, 0 for none.
long highestAudioChannel(const AudioChannels &channels);

} // namespace maxhost_tool

#endif
