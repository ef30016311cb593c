// Reading and writing sound files with libsndfile: the checks that turn the library's codes
// and a file's own inconsistencies into one clear message each.
#include "maxhost/sound_file.h"

#include "maxhost/safe_files.h"

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

namespace maxhost {

namespace {

SNDFILE *asFile(void *file) {
    return static_cast<SNDFILE *>(file);
}

std::string lowered(std::string text) {
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Bytes one sample takes in the file, or 0 for an encoding whose size varies (compressed).
int bytesPerSample(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;
    }
}

std::optional<SoundFileType> typeOf(int format) {
    switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV: return SoundFileType::Wav;
    case SF_FORMAT_AIFF: return SoundFileType::Aiff;
    case SF_FORMAT_FLAC: return SoundFileType::Flac;
    default: return std::nullopt;
    }
}

std::optional<SampleFormat> sampleFormatOf(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_16: return SampleFormat::Int16;
    case SF_FORMAT_PCM_24: return SampleFormat::Int24;
    case SF_FORMAT_PCM_32: return SampleFormat::Int32;
    case SF_FORMAT_FLOAT: return SampleFormat::Float32;
    default: return std::nullopt;
    }
}

// The library gives the frames it can reach and says nothing when a WAV or AIFF file ends
// before its sound data chunk does: the chunk's declared length, against what was found, is
// how a file cut short (a copy or a download that stopped) is told from a short sound.
bool dataChunkCutShort(SNDFILE *file, const SF_INFO &info) {
    const std::optional<SoundFileType> type = typeOf(info.format);
    const int sampleBytes = bytesPerSample(info.format);
    if (!type || *type == SoundFileType::Flac || sampleBytes == 0)
        return false;
    SF_CHUNK_INFO chunk{};
    std::snprintf(chunk.id, sizeof chunk.id, "%s", *type == SoundFileType::Wav ? "data" : "SSND");
    chunk.id_size = 4;
    SF_CHUNK_ITERATOR *it = sf_get_chunk_iterator(file, &chunk);
    if (!it || sf_get_chunk_size(it, &chunk) != SF_ERR_NO_ERROR)
        return false;
    const double found = static_cast<double>(info.frames) * info.channels * sampleBytes;
    // AIFF's chunk starts with 8 bytes of offset and block size; WAV may pad a byte.
    return static_cast<double>(chunk.datalen) > found + 8;
}

} // namespace

std::size_t sampleMemoryLimit() {
#if defined(_SC_PHYS_PAGES) && defined(_SC_PAGE_SIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0 &&
        static_cast<unsigned long long>(pages) <
            std::numeric_limits<std::size_t>::max() / static_cast<unsigned long long>(pageSize))
        return static_cast<std::size_t>(pages) * static_cast<std::size_t>(pageSize);
#endif
    return std::numeric_limits<std::size_t>::max();
}

namespace {

// Why the library could not open a file for reading, in the words a user needs.
std::string openFailure(const std::string &path, int code) {
    switch (code) {
    case SF_ERR_UNRECOGNISED_FORMAT:
        return path + " is not a sound file (its format is not recognised)";
    case SF_ERR_SYSTEM: return "cannot read " + path + ": " + sf_error_number(code);
    case SF_ERR_UNSUPPORTED_ENCODING: return path + ": its sample encoding is not supported";
    default:
        // A header that stops half way reads as malformed: the library's words say which part.
        return path + " is damaged or cut short (" + sf_error_number(code) + ")";
    }
}

// Reads frames into `out` (float or double) through the matching library call.
sf_count_t readFrames(SNDFILE *file, float *out, sf_count_t frames) {
    return sf_readf_float(file, out, frames);
}
sf_count_t readFrames(SNDFILE *file, double *out, sf_count_t frames) {
    return sf_readf_double(file, out, frames);
}

int libraryFormat(SoundFileType type, SampleFormat format) {
    int major = SF_FORMAT_WAV;
    if (type == SoundFileType::Aiff)
        major = SF_FORMAT_AIFF;
    else if (type == SoundFileType::Flac)
        major = SF_FORMAT_FLAC;
    int minor = SF_FORMAT_FLOAT;
    if (format == SampleFormat::Int16)
        minor = SF_FORMAT_PCM_16;
    else if (format == SampleFormat::Int24)
        minor = SF_FORMAT_PCM_24;
    else if (format == SampleFormat::Int32)
        minor = SF_FORMAT_PCM_32;
    return major | minor;
}

} // namespace

std::optional<SoundFileType> soundFileTypeFromPath(const std::string &path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    const std::string ext = lowered(path.substr(dot + 1));
    if (ext == "wav" || ext == "wave")
        return SoundFileType::Wav;
    if (ext == "aif" || ext == "aiff" || ext == "aifc")
        return SoundFileType::Aiff;
    if (ext == "flac")
        return SoundFileType::Flac;
    return std::nullopt;
}

const char *soundFileTypeName(SoundFileType type) {
    switch (type) {
    case SoundFileType::Wav: return "WAV";
    case SoundFileType::Aiff: return "AIFF";
    case SoundFileType::Flac: return "FLAC";
    }
    return "?";
}

const char *sampleFormatName(SampleFormat format) {
    switch (format) {
    case SampleFormat::Int16: return "16-bit integer";
    case SampleFormat::Int24: return "24-bit integer";
    case SampleFormat::Int32: return "32-bit integer";
    case SampleFormat::Float32: return "32-bit float";
    }
    return "?";
}

template <typename Sample>
SoundFileRead<Sample> readSoundFile(const std::string &path, const SoundFileReadOptions &options) {
    SoundFileRead<Sample> result;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        result.error = errno == ENOENT ? "no such file: " + path
                                       : "cannot read " + path + ": " + std::strerror(errno);
        return result;
    }
    if (S_ISDIR(status.st_mode)) {
        result.error = path + " is a folder, not a sound file";
        return result;
    }
    // Read through a descriptor of a regular file: a pipe or device is never waited on, and a
    // link planted in a shared folder is not followed (maxhost/safe_files.h).
    std::string reason;
    const int fd = openRegularFileForReading(path, reason);
    if (fd < 0) {
        result.error = "cannot read " + path + ": " + reason;
        return result;
    }
    SF_INFO info{};
    SNDFILE *file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    if (!file) {
        result.error = openFailure(path, sf_error(nullptr));
        return result;
    }
    struct Closer {
        SNDFILE *file;
        ~Closer() { sf_close(file); }
    } closer{file};
    if (info.channels <= 0 || info.samplerate <= 0) {
        result.error = path + " is damaged: it declares no channels or no sample rate";
        return result;
    }
    if (dataChunkCutShort(file, info)) {
        result.error = path + " is cut short: its sound data ends before the length it declares";
        return result;
    }
    const std::int64_t start = std::clamp<std::int64_t>(options.startFrame, 0, info.frames);
    std::int64_t frames = info.frames - start;
    if (options.frameLimit >= 0)
        frames = std::min(frames, options.frameLimit);
    const std::size_t limit = options.memoryLimit ? options.memoryLimit : sampleMemoryLimit();
    const std::size_t frameBytes = sizeof(Sample) * static_cast<std::size_t>(info.channels);
    if (static_cast<std::uint64_t>(frames) > limit / frameBytes) {
        result.error = path + " is too large to read into memory (" + std::to_string(frames) +
                       " frames of " + std::to_string(info.channels) + " channels)";
        return result;
    }
    if (start > 0 && sf_seek(file, start, SEEK_SET) < 0) {
        result.error = "cannot read " + path + ": " + sf_strerror(file);
        return result;
    }
    SoundFileContents<Sample> &c = result.contents;
    try {
        c.samples.resize(static_cast<std::size_t>(frames) *
                         static_cast<std::size_t>(info.channels));
    } catch (const std::bad_alloc &) {
        result.error = path + " is too large to read into memory (out of memory)";
        return result;
    }
    const sf_count_t got = frames > 0 ? readFrames(file, c.samples.data(), frames) : 0;
    if (got < frames) {
        c.samples = {};
        result.error = path + " is cut short: " + std::to_string(got) + " of its " +
                       std::to_string(frames) + " frames could be read";
        return result;
    }
    c.channelCount = info.channels;
    c.frameCount = frames;
    c.sampleRate = info.samplerate;
    c.type = typeOf(info.format);
    c.format = sampleFormatOf(info.format);
    return result;
}

template SoundFileRead<float> readSoundFile<float>(const std::string &,
                                                   const SoundFileReadOptions &);
template SoundFileRead<double> readSoundFile<double>(const std::string &,
                                                     const SoundFileReadOptions &);

SoundFileWriter::~SoundFileWriter() {
    close();
}

std::string SoundFileWriter::open(const std::string &path, long channelCount, double sampleRate,
                                  SoundFileType type, SampleFormat format) {
    close();
    if (type == SoundFileType::Flac &&
        (format == SampleFormat::Int32 || format == SampleFormat::Float32))
        return "cannot write " + path + ": FLAC holds integer samples of 16 or 24 bits, not " +
               sampleFormatName(format) + " ones";
    if (channelCount < 1 || channelCount > 1024)
        return "cannot write " + path + ": " + std::to_string(channelCount) +
               " channels (1 to 1024 can be written)";
    // The file's header stores the rate as a whole number of samples per second.
    if (!(sampleRate >= 1 && sampleRate <= std::numeric_limits<int>::max()))
        return "cannot write " + path + ": a sample rate of " + std::to_string(sampleRate);
    // The library words a missing folder as a bare system error: said plainly here instead.
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return "cannot write " + path + ": there is no folder " + folder;
    if (::access(folder.c_str(), W_OK) != 0)
        return "cannot write " + path + ": the folder " + folder + " cannot be written";
    // A planted link is not followed, a pipe or device is not opened (a pipe would wait for a
    // reader for ever), and the file streams into a temporary file renamed over at close.
    std::string refusal;
    const int fd = replacement_.begin(path, refusal);
    if (fd < 0)
        return refusal;
    SF_INFO info{};
    info.samplerate = static_cast<int>(sampleRate + 0.5);
    info.channels = static_cast<int>(channelCount);
    info.format = libraryFormat(type, format);
    SNDFILE *file = sf_open_fd(fd, SFM_WRITE, &info, SF_FALSE);
    if (!file) {
        const std::string why = sf_strerror(nullptr);
        replacement_.abandon();
        return "cannot write " + path + ": " + why;
    }
    // Floats past full scale clip at the largest integer rather than wrap to the other sign.
    if (format != SampleFormat::Float32)
        sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    file_ = file;
    failed_ = false;
    path_ = path;
    channelCount_ = channelCount;
    framesWritten_ = 0;
    return {};
}

namespace {

template <typename Sample>
std::string writeWith(void *file, const std::string &path, const Sample *interleaved,
                      std::int64_t frames, std::int64_t &written) {
    if (!file)
        return "cannot write " + path + ": the file is not open";
    if (frames <= 0)
        return {};
    sf_count_t done = 0;
    if constexpr (std::is_same_v<Sample, float>)
        done = sf_writef_float(asFile(file), interleaved, frames);
    else
        done = sf_writef_double(asFile(file), interleaved, frames);
    written += done;
    if (done < frames)
        return "cannot write " + path + ": " + sf_strerror(asFile(file));
    return {};
}

} // namespace

std::string SoundFileWriter::write(const float *interleaved, std::int64_t frames) {
    std::string why = writeWith(file_, path_, interleaved, frames, framesWritten_);
    failed_ = failed_ || !why.empty();
    return why;
}

std::string SoundFileWriter::write(const double *interleaved, std::int64_t frames) {
    std::string why = writeWith(file_, path_, interleaved, frames, framesWritten_);
    failed_ = failed_ || !why.empty();
    return why;
}

std::string SoundFileWriter::close() {
    if (!file_)
        return {};
    SNDFILE *file = asFile(file_);
    file_ = nullptr;
    // Writing the header's final lengths is what can still fail here (a full disk).
    sf_write_sync(file);
    const int code = sf_error(file);
    const int closed = sf_close(file);
    if (failed_) {
        failed_ = false;
        replacement_.abandon();
        return "cannot finish " + path_ + ": a write failed (the old file is kept as it was)";
    }
    if (code != SF_ERR_NO_ERROR || closed != 0) {
        replacement_.abandon();
        return "cannot finish " + path_ + ": " + sf_error_number(code ? code : closed);
    }
    std::string why;
    if (!replacement_.commit(why))
        return why;
    return {};
}

std::string writeSoundFile(const std::string &path, const float *samples, std::int64_t frames,
                           long channelCount, double sampleRate, SoundFileType type,
                           SampleFormat format) {
    SoundFileWriter writer;
    std::string error = writer.open(path, channelCount, sampleRate, type, format);
    if (!error.empty())
        return error;
    error = writer.write(samples, frames);
    const std::string closed = writer.close();
    if (error.empty())
        error = closed;
    // A failed file was never put in place: the old one, if any, is there as it was.
    return error;
}

} // namespace maxhost
