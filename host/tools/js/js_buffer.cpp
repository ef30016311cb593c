// Buffer: a script's handle on a buffer~ by name: channelcount(), framecount(), length() (ms),
// peek(CHANNEL, FRAME[, COUNT]) (CHANNEL from 1, FRAME from 0: one value, or COUNT of them as
// an array), poke(CHANNEL, FRAME, VALUES...) (a number or arrays of them), send(MESSAGE...)
// to the buffer~ itself, freepeer(). A name no buffer~ has gives 0 counts and refuses peek
// and poke with an error. Frames beyond the buffer are left out of what peek gives and poke
// writes, as buffer~'s readers clip.
#include <vector>

#include "ext_buffer.h"
#include "js/js_api.h"
#include "js/js_class_names.h"
#include "js/js_instance.h"
#include "js/js_values.h"

namespace maxhost_tool {

namespace {

// Gives scripts a Buffer class whose objects keep a t_buffer_ref pointer in a hidden property.
// Methods that need the buffer~ look it up through that reference on each call: the three count
// and length methods turn a missing one into 0, while peek, poke and send go through
// requireBuffer, which throws. The constructor creates the reference and letGo frees it, reached
// from both freepeer and the finalizer. Samples are touched only while a LockedSamples is in
// scope.
constexpr const char *kBufferClassKey = "Buffer";
constexpr const char *kRefProperty = MAXHOST_JS_HIDDEN("bufferRef");

// The check on `this` comes first, because the stored pointer is cast without any test of its
// type. After freepeer() that pointer is null, so the result is null just as for a name without a
// buffer~.
t_buffer_obj *bufferOf(duk_context *ctx, const char *method) {
    requireThisInstance(ctx, kBufferClassKey, method);
    duk_push_this(ctx);
    duk_get_prop_string(ctx, -1, kRefProperty);
    auto *ref = static_cast<t_buffer_ref *>(duk_get_pointer(ctx, -1));
    duk_pop_2(ctx);
    return ref ? buffer_ref_getobject(ref) : nullptr;
}

// The throw leaves the calling method at once, so callers can use the result without a null test.
t_buffer_obj *requireBuffer(duk_context *ctx, const char *method) {
    t_buffer_obj *b = bufferOf(ctx, method);
    if (!b) {
        duk_push_this(ctx);
        duk_get_prop_string(ctx, -1, "name");
        MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Buffer.%s: no buffer~ %s", method,
                         duk_safe_to_string(ctx, -1));
    }
    return b;
}

duk_ret_t bufferChannelcount(duk_context *ctx) {
    t_buffer_obj *b = bufferOf(ctx, "channelcount");
    duk_push_number(ctx, b ? static_cast<double>(buffer_getchannelcount(b)) : 0);
    return 1;
}

duk_ret_t bufferFramecount(duk_context *ctx) {
    t_buffer_obj *b = bufferOf(ctx, "framecount");
    duk_push_number(ctx, b ? static_cast<double>(buffer_getframecount(b)) : 0);
    return 1;
}

duk_ret_t bufferLength(duk_context *ctx) {
    t_buffer_obj *b = bufferOf(ctx, "length");
    const double rate = b ? buffer_getmillisamplerate(b) : 0;
    // The rate is in samples per millisecond: 44100 frames at 44.1 give 1000 ms. Testing it covers
    // a missing buffer~ and avoids a division by zero.
    duk_push_number(ctx, rate > 0 ? static_cast<double>(buffer_getframecount(b)) / rate : 0);
    return 1;
}

// The samples, locked for the call; the channel checked against the buffer's.
struct LockedSamples {
    LockedSamples(t_buffer_obj *b) : buffer(b), samples(buffer_locksamples(b)) {}
    ~LockedSamples() {
        // A lock that gave no samples is not unlocked; users of this struct must test samples
        // before reading or writing.
        if (samples)
            buffer_unlocksamples(buffer);
    }
    LockedSamples(const LockedSamples &) = delete;
    LockedSamples &operator=(const LockedSamples &) = delete;
    t_buffer_obj *buffer;
    float *samples;
};

duk_ret_t bufferPeek(duk_context *ctx) {
    t_buffer_obj *b = requireBuffer(ctx, "peek");
    const long channels = static_cast<long>(buffer_getchannelcount(b));
    const long frames = static_cast<long>(buffer_getframecount(b));
    const long channel = wholeNumberAt(ctx, 0) - 1;
    const long frame = wholeNumberAt(ctx, 1);
    // peek is registered with 3 arguments, so a missing COUNT arrives as undefined and selects the
    // single value form. A COUNT of 1 still gives an array.
    const bool many = duk_is_number(ctx, 2);
    const long count = many ? wholeNumberAt(ctx, 2) : 1;
    if (channel < 0 || channel >= channels)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_RANGE_ERROR, "Buffer.peek: no channel %ld",
                                channel + 1);
    // Values are copied out first, so that no engine call, which could throw, is made while the
    // samples are locked. Samples are interleaved: in a stereo buffer, frame 3 of CHANNEL 2 is at
    // 3 * 2 + 1 = 7. A start before the buffer uses up part of COUNT: peek(1, -2, 5) ends before
    // frame 3 and gives frames 0, 1 and 2.
    std::vector<double> values;
    {
        LockedSamples locked(b);
        // From the first frame there is: a start far before it is not walked frame by frame.
        for (long f = frame < 0 ? 0 : frame; locked.samples && f < frame + count && f < frames; ++f)
            values.push_back(locked.samples[f * channels + channel]);
    }
    if (!many) {
        // Nothing was read, because the frame is outside the buffer or the lock failed: the script
        // gets undefined.
        if (values.empty())
            return 0;
        duk_push_number(ctx, values[0]);
        return 1;
    }
    duk_push_array(ctx);
    for (std::size_t i = 0; i < values.size(); ++i) {
        duk_push_number(ctx, values[i]);
        duk_put_prop_index(ctx, -2, static_cast<duk_uarridx_t>(i));
    }
    return 1;
}

duk_ret_t bufferPoke(duk_context *ctx) {
    t_buffer_obj *b = requireBuffer(ctx, "poke");
    const long channels = static_cast<long>(buffer_getchannelcount(b));
    const long frames = static_cast<long>(buffer_getframecount(b));
    const long channel = wholeNumberAt(ctx, 0) - 1;
    const long frame = wholeNumberAt(ctx, 1);
    if (channel < 0 || channel >= channels)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_RANGE_ERROR, "Buffer.poke: no channel %ld",
                                channel + 1);
    std::vector<t_atom> atoms;
    // Arrays are flattened into one run of atoms here, before the lock is taken, so the script's
    // values are not converted under it.
    appendArgumentAtoms(ctx, 2, atoms);
    {
        LockedSamples locked(b);
        // Value i belongs to frame + i even when earlier ones fall outside: poke(1, -1, 0.5, 0.7)
        // drops 0.5 and writes 0.7 to frame 0.
        for (std::size_t i = 0; locked.samples && i < atoms.size(); ++i) {
            const long f = frame + static_cast<long>(i);
            if (f >= 0 && f < frames)
                locked.samples[f * channels + channel] =
                    static_cast<float>(atom_getfloat(&atoms[i]));
        }
    }
    // Marks the buffer~ as changed once the lock is released, even if every value fell outside it.
    buffer_setdirty(b);
    return 0;
}

duk_ret_t bufferSend(duk_context *ctx) {
    t_buffer_obj *b = requireBuffer(ctx, "send");
    std::vector<t_atom> atoms;
    appendArgumentAtoms(ctx, 0, atoms);
    long ac;
    const t_atom *av;
    t_symbol *s = messageOf(atoms, ac, av);
    // No result is asked for, so the script learns only of a refusal, as an exception.
    if (object_method_typed(b, s, ac, const_cast<t_atom *>(av), nullptr) != MAX_ERR_NONE)
        return MAXHOST_JS_THROW(ctx, DUK_ERR_ERROR, "Buffer.send: buffer~ refused %s", s->s_name);
    return 0;
}

void letGo(duk_context *ctx, duk_idx_t self) {
    // The pushes below would shift what a negative index such as freepeer's -1 refers to, so it is
    // made absolute first.
    self = duk_normalize_index(ctx, self);
    duk_get_prop_string(ctx, self, kRefProperty);
    auto *ref = static_cast<t_buffer_ref *>(duk_get_pointer(ctx, -1));
    duk_pop(ctx);
    if (ref)
        object_free(ref);
    // Nulling the property makes a second call harmless: an object released by freepeer() is
    // finalized later without freeing the reference again.
    duk_push_pointer(ctx, nullptr);
    duk_put_prop_string(ctx, self, kRefProperty);
}

duk_ret_t bufferFreepeer(duk_context *ctx) {
    requireThisInstance(ctx, kBufferClassKey, "freepeer");
    duk_push_this(ctx);
    letGo(ctx, -1);
    return 0;
}

// Duktape passes the object being collected as the first argument, not as `this`.
duk_ret_t bufferFinalize(duk_context *ctx) {
    letGo(ctx, 0);
    return 0;
}

duk_ret_t bufferConstructor(duk_context *ctx) {
    if (!duk_is_constructor_call(ctx))
        return MAXHOST_JS_THROW(ctx, DUK_ERR_TYPE_ERROR, "Buffer must be called with new");
    // Throws for anything but a string, before a reference exists that would need freeing.
    const char *name = duk_require_string(ctx, 0);
    duk_push_this(ctx);
    const duk_idx_t self = duk_get_top_index(ctx);
    markInstance(ctx, self, kBufferClassKey);
    duk_push_string(ctx, name);
    duk_put_prop_string(ctx, self, "name");
    // The name need not belong to a buffer~ yet, as the reference is resolved at each use.
    duk_push_pointer(ctx, buffer_ref_new(JsInstance::of(ctx).box(), gensym(name)));
    duk_put_prop_string(ctx, self, kRefProperty);
    duk_push_c_function(ctx, bufferFinalize, 1);
    duk_set_finalizer(ctx, self);
    return 0;
}

struct Method {
    const char *name;
    duk_c_function fn;
    duk_idx_t nargs;
};

// A fixed count makes Duktape pad or cut the arguments to it; DUK_VARARGS leaves poke and send
// with exactly what the script passed.
constexpr Method kMethods[] = {
    {"channelcount", bufferChannelcount, 0},
    {"framecount", bufferFramecount, 0},
    {"length", bufferLength, 0},
    {"peek", bufferPeek, 3},
    {"poke", bufferPoke, DUK_VARARGS},
    {"send", bufferSend, DUK_VARARGS},
    {"freepeer", bufferFreepeer, 0},
};

} // namespace

void installBufferClass(duk_context *ctx) {
    duk_push_c_function(ctx, bufferConstructor, 1);
    duk_push_object(ctx);
    for (const Method &m : kMethods) {
        duk_push_c_function(ctx, m.fn, m.nargs);
        duk_put_prop_string(ctx, -2, m.name);
    }
    // The constructor lies just below the method object, hence -2. Objects made with new inherit
    // the methods from here, and the next call takes the constructor off the stack, leaving it as
    // it was.
    duk_put_prop_string(ctx, -2, "prototype");
    duk_put_global_string(ctx, "Buffer");
}

} // namespace maxhost_tool
