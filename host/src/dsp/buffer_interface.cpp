// The buffer functions of ext_buffer.h on a buffer~'s record. Each refuses what is no live
// buffer~ (NULL, 0 or an error), so a pointer kept past its buffer~'s free is never followed.
#include "dsp/buffer_store.h"

#include <cstring>

using maxhost::BufferRecord;

namespace {

BufferRecord *asBuffer(t_buffer_obj *x) {
    return maxhost::isBuffer(x) ? reinterpret_cast<BufferRecord *>(x) : nullptr;
}

} // namespace

extern "C" {

void buffer_view(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return;
    object_post(&b->b_obj, "buffer~ %s: %ld frames of %ld channels at %g Hz",
                b->b_name ? b->b_name->s_name : "", b->b_frames, b->b_nchans,
                static_cast<double>(b->b_sr));
}

// The count goes up before the valid flag is read, and an edit clears the flag before it
// waits for the count to fall to 0: either the edit waits for this reader, or the reader
// sees the flag cleared and takes nothing.
float *buffer_locksamples(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return nullptr;
    ATOMIC_INCREMENT_BARRIER(&b->b_inuse);
    if (!__atomic_load_n(&b->b_valid, __ATOMIC_SEQ_CST) || !b->b_samples) {
        ATOMIC_DECREMENT_BARRIER(&b->b_inuse);
        return nullptr;
    }
    return b->b_samples;
}

// An unlock with no lock before it is ignored rather than let the count go below 0, which
// would let an edit run under a reader that did lock.
void buffer_unlocksamples(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return;
    int32_t held = __atomic_load_n(&b->b_inuse, __ATOMIC_SEQ_CST);
    while (held > 0 && !__atomic_compare_exchange_n(&b->b_inuse, &held, held - 1, false,
                                                    __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) {
    }
}

t_atom_long buffer_getchannelcount(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    return b ? b->b_nchans : 0;
}

t_atom_long buffer_getframecount(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    return b ? b->b_frames : 0;
}

t_atom_float buffer_getsamplerate(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    return b ? b->b_sr : 0;
}

t_atom_float buffer_getmillisamplerate(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    return b ? b->b_msr : 0;
}

// The count is taken as frames at each end (what an interpolating reader steps past), as the
// samples are frames of interleaved channels.
t_max_err buffer_setpadding(t_buffer_obj *buffer_object, t_atom_long samplecount) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return MAX_ERR_INVALID_PTR;
    if (samplecount < 0 || samplecount > 0x7fffffff)
        return MAX_ERR_GENERIC;
    const std::string error = maxhost::setBufferPadding(b, static_cast<long>(samplecount));
    if (error.empty())
        return MAX_ERR_NONE;
    object_error(&b->b_obj, "cannot pad: %s", error.c_str());
    return error.find("memory") != std::string::npos ? MAX_ERR_OUT_OF_MEM : MAX_ERR_GENERIC;
}

t_max_err buffer_setdirty(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return MAX_ERR_INVALID_PTR;
    maxhost::setBufferDirty(b);
    return MAX_ERR_NONE;
}

t_symbol *buffer_getfilename(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    return b && b->b_filename ? b->b_filename : gensym("");
}

t_max_err buffer_perform_begin(t_buffer_obj *buffer_object) {
    if (!asBuffer(buffer_object))
        return MAX_ERR_INVALID_PTR;
    return buffer_locksamples(buffer_object) ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err buffer_perform_end(t_buffer_obj *buffer_object) {
    if (!asBuffer(buffer_object))
        return MAX_ERR_INVALID_PTR;
    buffer_unlocksamples(buffer_object);
    return MAX_ERR_NONE;
}

t_max_err buffer_getinfo(t_buffer_obj *buffer_object, t_buffer_info *info) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b || !info)
        return MAX_ERR_INVALID_PTR;
    std::memset(info, 0, sizeof *info);
    info->b_name = b->b_name;
    info->b_samples = b->b_samples;
    info->b_frames = b->b_frames;
    info->b_nchans = b->b_nchans;
    info->b_size = b->b_size;
    info->b_sr = b->b_sr;
    info->b_modtime = b->b_modtime;
    return MAX_ERR_NONE;
}

t_max_err buffer_edit_begin(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return MAX_ERR_INVALID_PTR;
    return maxhost::beginEdit(b) ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err buffer_edit_end(t_buffer_obj *buffer_object, long valid) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return MAX_ERR_INVALID_PTR;
    maxhost::endEdit(b, valid);
    return MAX_ERR_NONE;
}

t_max_err buffer_lock(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return MAX_ERR_INVALID_PTR;
    return systhread_mutex_lock(b->b_mutex) == 0 ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err buffer_trylock(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return MAX_ERR_INVALID_PTR;
    return systhread_mutex_trylock(b->b_mutex) == 0 ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

t_max_err buffer_unlock(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return MAX_ERR_INVALID_PTR;
    return systhread_mutex_unlock(b->b_mutex) == 0 ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

// The buffer~ its name finds: another one when this one is a later buffer~ of the same name.
t_buffer_obj *buffer_findowner(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return nullptr;
    BufferRecord *owner = maxhost::bufferNamed(b->b_name);
    return reinterpret_cast<t_buffer_obj *>(owner ? owner : b);
}

long buffer_spinwait(t_buffer_obj *buffer_object) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return 1;
    return maxhost::waitForReaders(b) ? 0 : 1;
}

long buffer_valid(t_buffer_obj *buffer_object, long way) {
    BufferRecord *b = asBuffer(buffer_object);
    if (!b)
        return 0;
    return __atomic_exchange_n(&b->b_valid, way ? 1L : 0L, __ATOMIC_SEQ_CST) != 0;
}

} // extern "C"
