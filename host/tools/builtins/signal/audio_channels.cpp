// Reading and assigning the channel numbers of dac~ and adc~.
#include "builtins/signal/audio_channels.h"

#include <new>

namespace maxhost_tool {

namespace {

// A refused atom leaves `channel` as it was, and both callers rely on that: makeAudioChannels has
// put 1 there beforehand, assignAudioChannels keeps the channel in use. A float of 4. gives
// channel 4, while 2.5 is refused.
bool channelNumber(t_object *x, const t_atom &a, long &channel) {
    const bool number = a.a_type == A_LONG || a.a_type == A_FLOAT;
    const double v = number ? atom_getfloat(&a) : 0;
    if (!number || v < 1 || v > kHighestAudioChannel || v != static_cast<long>(v)) {
        object_error(x, "channels are whole numbers from 1 to %ld", kHighestAudioChannel);
        return false;
    }
    channel = static_cast<long>(v);
    return true;
}

} // namespace

bool makeAudioChannels(t_object *x, long ac, const t_atom *av, AudioChannels &out) {
    const long n = ac > 0 ? ac : 2;
    out.numbers = new (std::nothrow) long[static_cast<std::size_t>(n)];
    if (!out.numbers)
        return false;
    // The count is set only once the block exists.
    out.count = n;
    for (long i = 0; i < n; ++i) {
        // Set before the atom is read, so a bad one falls back to 1: the arguments 3 x 5 give
        // channels 3, 1 and 5.
        out.numbers[i] = ac > 0 ? 1 : i + 1;
        if (ac > 0)
            channelNumber(x, av[i], out.numbers[i]);
    }
    return true;
}

void freeAudioChannels(AudioChannels &channels) {
    delete[] channels.numbers;
    channels.numbers = nullptr;
    channels.count = 0;
}

void assignAudioChannels(t_object *x, AudioChannels &channels, long ac, const t_atom *av) {
    // Channels 1 2 given the list 7 become 7 2; items past the count are ignored.
    for (long i = 0; i < ac && i < channels.count; ++i)
        channelNumber(x, av[i], channels.numbers[i]);
}

long highestAudioChannel(const AudioChannels &channels) {
    long highest = 0;
    for (long i = 0; i < channels.count; ++i)
        highest = channels.numbers[i] > highest ? channels.numbers[i] : highest;
    return highest;
}

} // namespace maxhost_tool
