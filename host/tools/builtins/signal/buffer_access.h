// What the buffer~ readers and writers (index~, peek~, poke~, play~, groove~, record~, info~,
// wave~) share: the buffer~ of a reference locked for the length of one vector or message, as
// an external reaches it through ext_buffer.h, and the notify method they all forward.
#ifndef MAXHOST_TOOL_BUFFER_ACCESS_H
#define MAXHOST_TOOL_BUFFER_ACCESS_H

#include "ext.h"
#include "ext_buffer.h"
#include "ext_obex.h"

namespace maxhost_tool {

// The samples of the reference's buffer~ from construction to destruction: null samples (and
// 0 frames and channels) while there is no buffer~ of the name, it has no samples, or it is
// being changed. Asked again each time, since the buffer~ may have gone or been resized since.
class LockedBuffer {
public:
    explicit LockedBuffer(t_buffer_ref *ref)
        : buffer_(ref ? buffer_ref_getobject(ref) : nullptr),
          samples_(buffer_ ? buffer_locksamples(buffer_) : nullptr) {
        if (samples_) {
            frames_ = static_cast<long>(buffer_getframecount(buffer_));
            channels_ = static_cast<long>(buffer_getchannelcount(buffer_));
            if (frames_ < 1 || channels_ < 1) {
                frames_ = 0;
                channels_ = 0;
            }
        }
    }
    ~LockedBuffer() {
        if (samples_)
            buffer_unlocksamples(buffer_);
    }
    LockedBuffer(const LockedBuffer &) = delete;
    LockedBuffer &operator=(const LockedBuffer &) = delete;

    // Something to read or write: samples, at least one frame and one channel.
    bool usable() const { return frames_ > 0; }
    // Usable, with a sample rate to turn ms into frames.
    bool timed() const { return usable() && buffer_getmillisamplerate(buffer_) > 0; }
    float *samples() const { return samples_; }
    long frames() const { return frames_; }
    long channels() const { return channels_; }
    // Samples per ms at the buffer~'s own rate (0 while it is not usable).
    double framesPerMs() const {
        return usable() ? static_cast<double>(buffer_getmillisamplerate(buffer_)) : 0.0;
    }
    double sampleRate() const {
        return usable() ? static_cast<double>(buffer_getsamplerate(buffer_)) : 0.0;
    }
    // After writing: the buffer~'s referers hear "buffer_modified".
    void markDirty() const {
        if (samples_)
            buffer_setdirty(buffer_);
    }

private:
    t_buffer_obj *buffer_;
    float *samples_;
    long frames_ = 0;
    long channels_ = 0;
};

// A number from a message as a whole number (truncated toward zero), held to the 32-bit
// range, so that no value converts outside what a long holds; NaN is 0.
inline long wholeNumber(double v) {
    if (v != v)
        return 0;
    return v >= 2147483647.0 ? 2147483647L
                             : (v <= -2147483648.0 ? -2147483647L - 1 : static_cast<long>(v));
}

// The buffer~ name of a box's first argument, or the empty symbol.
inline t_symbol *bufferNameArgument(long ac, const t_atom *av) {
    return ac > 0 && av[0].a_type == A_SYM ? av[0].a_w.w_sym : gensym("");
}

// The number of channels (or outlets) an argument asks for, 1 when absent, held to 1..most
// with a warning.
inline long channelCountArgument(t_object *x, long n, const t_atom *av, long index, long most) {
    long count = n > index ? static_cast<long>(atom_getlong(av + index)) : 1;
    if (count < 1 || count > most) {
        object_warn(x, "%ld channels: held to 1..%ld", count, most);
        count = count < 1 ? 1 : most;
    }
    return count;
}

// What a notify method passes on: the reference's own news (nothing else to do here, the
// host keeps the reference bound).
inline t_max_err forwardBufferNotice(t_buffer_ref *ref, t_symbol *s, t_symbol *msg, void *sender,
                                     void *data) {
    if (!ref)
        return MAX_ERR_NONE;
    return buffer_ref_notify(ref, s, msg, sender, data);
}

// The sample of a channel (its first sample at `channel`, frames `stride` apart) at a
// position in frames, linear between frames; positions past the ends read the first or
// last frame, and the frame after the last is the last again.
inline double linearSampleAt(const float *channel, long frames, long stride, double position) {
    const double last = static_cast<double>(frames - 1);
    position = position > 0 ? (position < last ? position : last) : 0.0;
    const long j = static_cast<long>(position);
    const long k = j < frames - 1 ? j + 1 : j;
    const double a = channel[j * stride];
    return a + (position - static_cast<double>(j)) * (channel[k * stride] - a);
}

// Said when a box is made or renamed, or its chain compiled, while no buffer~ of its name
// exists: Max's readers say so in the console, and read silence until one appears.
inline void reportMissingBuffer(t_object *x, t_buffer_ref *ref, t_symbol *name) {
    if (ref && name && name != gensym("") && !buffer_ref_exists(ref))
        object_error(x, "no buffer~ %s", name->s_name);
}

// Said when a message finds nothing to read or write: no buffer~ of the name, or one with no
// samples (or being changed at that moment).
inline void reportUnusableBuffer(t_object *x, t_buffer_ref *ref, t_symbol *name) {
    if (ref && buffer_ref_exists(ref))
        object_error(x, "buffer~ %s holds no samples", name->s_name);
    else
        object_error(x, "no buffer~ %s", name->s_name);
}

// A box's reference to the buffer~ of its name (null when memory ran out), said to be
// missing when no buffer~ has the name yet.
inline t_buffer_ref *openBufferReference(t_object *x, t_symbol *name) {
    t_buffer_ref *ref = buffer_ref_new(x, name);
    reportMissingBuffer(x, ref, name);
    return ref;
}

// "set NAME": the reference follows the new name, and says so when no buffer~ has it.
inline void renameBufferReference(t_object *x, t_buffer_ref *ref, t_symbol *&name_field,
                                  t_symbol *name) {
    name_field = name;
    if (ref)
        buffer_ref_set(ref, name);
    reportMissingBuffer(x, ref, name);
}

} // namespace maxhost_tool

#endif
