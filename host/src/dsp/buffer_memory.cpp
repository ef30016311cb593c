// A buffer~'s sample memory: made, resized, refilled and freed only inside the edit protocol
// (its lock taken, its samples marked invalid, its readers waited for), so that a perform
// routine never reads memory that is being replaced or has been freed.
#include "dsp/buffer_store.h"
#include "maxhost/sound_file.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace maxhost {

namespace {

long loadValid(const BufferRecord *b) {
    return __atomic_load_n(&b->b_valid, __ATOMIC_SEQ_CST);
}
void storeValid(BufferRecord *b, long valid) {
    __atomic_store_n(&b->b_valid, valid, __ATOMIC_SEQ_CST);
}

// Memory that a reader still held when its buffer~ let go of it: kept, never freed under the
// reader, and reachable (not a leak) until the host ends.
void keepForever(float *memory) {
    static std::mutex lock;
    static auto *kept = new std::vector<float *>;
    std::lock_guard<std::mutex> hold(lock);
    try {
        kept->push_back(memory);
    } catch (const std::bad_alloc &) {
        // Not freeing it is what matters; the pointer is only lost to the leak checker.
    }
}

void onDirty(BufferRecord *b) {
    static t_symbol *modified = gensym("buffer_modified");
    notifyReferers(b, modified);
}

const char *lockedMessage() {
    return "its samples are held by an object that never released them "
           "(buffer_locksamples without buffer_unlocksamples)";
}

// Lays the samples out anew: frames x channels with `padding` zeroed frames at each end,
// filled from `source` (interleaved frames x channels) or else from what b holds now (what
// fits of it). b is unchanged on failure.
std::string layOut(BufferRecord *b, std::int64_t frames, long channels, long padding,
                   const float *source) {
    if (frames < 0 || channels < 1 || padding < 0)
        return "a size of " + std::to_string(frames) + " frames of " + std::to_string(channels) +
               " channels";
    const std::uint64_t floatsPerFrame = static_cast<std::uint64_t>(channels);
    const std::uint64_t limitFrames = sampleMemoryLimit() / sizeof(float) / floatsPerFrame;
    const std::uint64_t padded = static_cast<std::uint64_t>(frames) + 2u * padding;
    if (padded > limitFrames)
        return std::to_string(frames) + " frames of " + std::to_string(channels) +
               " channels are too large for memory";
    float *memory = nullptr;
    if (frames > 0) {
        memory = static_cast<float *>(std::calloc(padded * floatsPerFrame, sizeof(float)));
        if (!memory)
            return "out of memory for " + std::to_string(frames) + " frames of " +
                   std::to_string(channels) + " channels";
    }
    float *samples = memory ? memory + static_cast<std::size_t>(padding) * channels : nullptr;
    if (!beginEdit(b)) {
        std::free(memory);
        return lockedMessage();
    }
    if (samples && source) {
        std::memcpy(samples, source, static_cast<std::size_t>(frames) * channels * sizeof(float));
    } else if (samples && b->b_samples) {
        const std::int64_t keepFrames = std::min<std::int64_t>(frames, b->b_frames);
        const long keepChannels = std::min(channels, b->b_nchans);
        for (std::int64_t f = 0; f < keepFrames; ++f)
            std::memcpy(samples + f * channels, b->b_samples + f * b->b_nchans,
                        static_cast<std::size_t>(keepChannels) * sizeof(float));
    }
    std::free(b->b_memory);
    b->b_memory = memory;
    b->b_samples = samples;
    b->b_frames = static_cast<long>(frames);
    b->b_nchans = channels;
    b->b_size = static_cast<long>(frames * channels);
    b->b_padding = padding;
    endEdit(b, 1);
    setBufferDirty(b);
    return {};
}

} // namespace

bool waitForReaders(BufferRecord *b) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReaderWaitMs);
    while (__atomic_load_n(&b->b_inuse, __ATOMIC_SEQ_CST) > 0) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

bool beginEdit(BufferRecord *b) {
    systhread_mutex_lock(b->b_mutex);
    b->b_wasvalid = loadValid(b);
    storeValid(b, 0);
    if (waitForReaders(b))
        return true;
    storeValid(b, b->b_wasvalid);
    systhread_mutex_unlock(b->b_mutex);
    return false;
}

void endEdit(BufferRecord *b, long valid) {
    storeValid(b, valid > 0 ? 1 : valid == 0 ? 0 : b->b_wasvalid);
    systhread_mutex_unlock(b->b_mutex);
}

bool initBuffer(BufferRecord *b, double sampleRate) {
    // A recursive lock: a method run inside an edit (a notify that reads the buffer~ back)
    // may take it again.
    if (systhread_mutex_new(&b->b_mutex, SYSTHREAD_MUTEX_RECURSIVE) != 0)
        return false;
    b->b_dirty_qelem = static_cast<t_qelem *>(qelem_new(b, reinterpret_cast<method>(onDirty)));
    if (!b->b_dirty_qelem) {
        systhread_mutex_free(b->b_mutex);
        b->b_mutex = nullptr;
        return false;
    }
    b->b_valid = 1;
    b->b_nchans = 1;
    b->b_owner = 1;
    b->b_filename = gensym("");
    setBufferSampleRate(b, sampleRate);
    addBuffer(b);
    return true;
}

void finishBuffer(BufferRecord *b) {
    removeBuffer(b);
    if (b->b_dirty_qelem)
        qelem_free(b->b_dirty_qelem);
    b->b_dirty_qelem = nullptr;
    if (!b->b_mutex)
        return;
    if (beginEdit(b)) {
        std::free(b->b_memory);
        endEdit(b, 0);
    } else {
        object_error(&b->b_obj, "freed while %s; its memory is kept", lockedMessage());
        keepForever(b->b_memory);
    }
    b->b_memory = nullptr;
    b->b_samples = nullptr;
    systhread_mutex_free(b->b_mutex);
    b->b_mutex = nullptr;
}

std::string resizeBuffer(BufferRecord *b, std::int64_t frames, long channels) {
    return layOut(b, frames, channels, b->b_padding, nullptr);
}

std::string replaceBufferSamples(BufferRecord *b, const float *samples, std::int64_t frames,
                                 long channels, double sampleRate) {
    std::string error = layOut(b, frames, channels, b->b_padding, samples);
    if (error.empty())
        setBufferSampleRate(b, sampleRate);
    return error;
}

std::string setBufferPadding(BufferRecord *b, long frames) {
    return layOut(b, b->b_frames, b->b_nchans, frames, nullptr);
}

void setBufferSampleRate(BufferRecord *b, double sampleRate) {
    b->b_sr = static_cast<float>(sampleRate);
    b->b_1oversr = static_cast<float>(1.0 / sampleRate);
    b->b_msr = static_cast<float>(sampleRate * 0.001);
}

// b_modtime counts the changes: a reader that keeps the value it last saw knows whether the
// samples changed since, which a clock time in ms could not tell within one ms.
void setBufferDirty(BufferRecord *b) {
    __atomic_add_fetch(&b->b_modtime, 1, __ATOMIC_SEQ_CST);
    if (b->b_dirty_qelem)
        qelem_set(b->b_dirty_qelem);
}

} // namespace maxhost
