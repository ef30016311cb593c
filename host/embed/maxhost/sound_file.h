// Sound files read whole and written whole or frame by frame (WAV, AIFF, FLAC through
// libsndfile), with every failure handed back as a message the console can show. Exported by
// libmaxhost for the programs that embed it (--audio-in, --audio-out) as for its own buffers.
#ifndef MAXHOST_SOUND_FILE_H
#define MAXHOST_SOUND_FILE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maxhost/safe_files.h"

namespace maxhost {

enum class SoundFileType { Wav, Aiff, Flac };

// How each sample is stored in the file. FLAC holds integers of up to 24 bits only.
enum class SampleFormat { Int16, Int24, Int32, Float32 };

// The type a file name asks for by its extension (.wav .wave, .aif .aiff .aifc, .flac; any
// case), or none.
std::optional<SoundFileType> soundFileTypeFromPath(const std::string &path);

// Names as a message shows them: "WAV", "AIFF", "FLAC"; "16-bit integer", "32-bit float".
const char *soundFileTypeName(SoundFileType type);
const char *sampleFormatName(SampleFormat format);

// What a file held: frameCount frames of channelCount samples, interleaved (frame by frame,
// as a buffer~ keeps them), integers scaled to -1..1.
template <typename Sample>
struct SoundFileContents {
    long channelCount = 0;
    std::int64_t frameCount = 0;
    double sampleRate = 0;
    // None when the file is of another kind or encoding that the library reads too (CAF,
    // 8-bit, 64-bit float, ...).
    std::optional<SoundFileType> type;
    std::optional<SampleFormat> format;
    std::vector<Sample> samples;

    Sample at(std::int64_t frame, long channel) const {
        return samples[static_cast<std::size_t>(frame * channelCount + channel)];
    }
};

// A read's result: the contents, or an error (never both). The message names the file and
// says what is wrong: missing, unreadable, not a sound file, cut short, too large.
template <typename Sample>
struct SoundFileRead {
    SoundFileContents<Sample> contents;
    std::string error;
    explicit operator bool() const { return error.empty(); }
};

struct SoundFileReadOptions {
    std::int64_t startFrame = 0;  // frames skipped at the start
    std::int64_t frameLimit = -1; // at most this many frames; -1 for all to the end
    // The most bytes the samples may take; 0 for the machine's physical memory. A file whose
    // samples would take more is refused before anything is allocated.
    std::size_t memoryLimit = 0;
};

// The most bytes of samples the host takes in one piece: the machine's physical memory (more
// would only be had by swapping, or be killed when touched).
std::size_t sampleMemoryLimit();

// Reads the file at `path` (a file-system path) whole, or the part the options say.
template <typename Sample>
SoundFileRead<Sample> readSoundFile(const std::string &path,
                                    const SoundFileReadOptions &options = {});
extern template SoundFileRead<float> readSoundFile<float>(const std::string &,
                                                          const SoundFileReadOptions &);
extern template SoundFileRead<double> readSoundFile<double>(const std::string &,
                                                            const SoundFileReadOptions &);

// A file written frame by frame: open, any number of writes, close. Floats beyond -1..1 are
// clipped when the file holds integers (instead of wrapping round); a float file keeps every
// value, NaN and infinities included. Not copyable; the destructor closes an open file.
class SoundFileWriter {
public:
    SoundFileWriter() = default;
    SoundFileWriter(const SoundFileWriter &) = delete;
    SoundFileWriter &operator=(const SoundFileWriter &) = delete;
    ~SoundFileWriter();

    // Creates (or replaces) the file; empty on success, else why not. A writer already open
    // is closed first.
    std::string open(const std::string &path, long channelCount, double sampleRate,
                     SoundFileType type, SampleFormat format);
    bool isOpen() const { return file_ != nullptr; }
    long channelCount() const { return channelCount_; }
    std::int64_t framesWritten() const { return framesWritten_; }

    // Writes `frames` interleaved frames; empty on success, else why not (a full disk).
    std::string write(const float *interleaved, std::int64_t frames);
    std::string write(const double *interleaved, std::int64_t frames);

    // Finishes the file (its header gets the final length) and puts it in place; empty on
    // success, else why not, the old file then untouched. After a failed write nothing is
    // put in place (a cut recording never replaces a whole file).
    std::string close();

private:
    void *file_ = nullptr; // the library's SNDFILE
    // The file is streamed into a temporary file beside the target and renamed over it at
    // close, so a recording that fails (a full disk) leaves the old file whole.
    FileReplacement replacement_;
    bool failed_ = false; // a write failed: close puts nothing in place
    std::string path_;
    long channelCount_ = 0;
    std::int64_t framesWritten_ = 0;
};

// Writes a whole file: `samples` holds frames of channelCount interleaved samples. Empty on
// success, else why not; a file that could not be finished is removed.
std::string writeSoundFile(const std::string &path, const float *samples, std::int64_t frames,
                           long channelCount, double sampleRate, SoundFileType type,
                           SampleFormat format);

} // namespace maxhost

#endif
