// The host's side of buffer~ objects: which buffer~ a name finds, the references that follow
// a name, the notifications they hear, and the sample memory changed under the buffer's own
// lock. The record of a buffer~ is the platform's struct _buffer (buffer.h), so that older
// externals reading its fields directly see them current.
#ifndef MAXHOST_DSP_BUFFER_STORE_H
#define MAXHOST_DSP_BUFFER_STORE_H

#include "buffer.h"

#include <cstdint>
#include <string>

namespace maxhost {

using BufferRecord = struct _buffer;

// ---- liveness and names (buffer_names.cpp) ----

// Whether x is a buffer~ that has been set up and not freed yet: every interface function
// asks this before trusting its argument, so a stale pointer is refused, not followed.
bool isBuffer(const void *x);
// Called by a buffer~ once its record is made and before it is freed.
void addBuffer(BufferRecord *b);
void removeBuffer(BufferRecord *b);

// The buffer~ that a name finds: the first of the name's buffer~ objects still alive, or NULL.
BufferRecord *bufferNamed(t_symbol *name);
// Binds b to name (leaving the name it had). When b is the first of that name, its
// references hear "globalsymbol_binding"; when it was the first of its old name, those hear
// "globalsymbol_unbinding" (and "globalsymbol_binding" from the next buffer~ of that name).
// NULL unbinds.
void bindBuffer(BufferRecord *b, t_symbol *name);

// Tells the owners of the references to b's name, and the objects attached to b, "msg".
void notifyReferers(BufferRecord *b, t_symbol *msg);

// ---- sample memory (buffer_memory.cpp) ----

// Sets up a new record: no samples, valid, the given sample rate, its lock and its qelem.
bool initBuffer(BufferRecord *b, double sampleRate);
// Frees the samples and the lock; memory a reader never unlocked is kept (never freed under
// it) until the host ends.
void finishBuffer(BufferRecord *b);

// The edit protocol of buffer_edit_begin/end: begin takes the buffer's lock, marks the
// samples invalid (buffer_locksamples answers NULL) and waits for readers to unlock; false
// (nothing changed, lock released) when one still holds them after kReaderWaitMs. end marks
// them valid (valid > 0), invalid (0) or as they were (< 0) and releases the lock.
bool beginEdit(BufferRecord *b);
void endEdit(BufferRecord *b, long valid);
// Waits for the readers to unlock, at most kReaderWaitMs: false when one still holds them.
bool waitForReaders(BufferRecord *b);

// Gives b frames x channels of new memory, keeping what fits of the old samples (frame by
// frame, channel by channel) and zeroing the rest. Empty on success, else why not (too
// large, out of memory, still locked by a reader): b is unchanged then.
std::string resizeBuffer(BufferRecord *b, std::int64_t frames, long channels);
// The same, but the memory takes `samples` (frames x channels interleaved) instead.
std::string replaceBufferSamples(BufferRecord *b, const float *samples, std::int64_t frames,
                                 long channels, double sampleRate);
// Zeroed frames before the first frame and after the last; the samples are kept.
std::string setBufferPadding(BufferRecord *b, long frames);
void setBufferSampleRate(BufferRecord *b, double sampleRate);
// Marks the samples changed; the referers hear "buffer_modified" from the low-priority queue
// (once for several changes in a row, as Max moves the news to the main thread).
void setBufferDirty(BufferRecord *b);

// The wait for readers to unlock, at most this long: a perform routine holds the samples for
// one vector, so a reader still holding them after it has forgotten to unlock.
constexpr int kReaderWaitMs = 100;

} // namespace maxhost

#endif
