// The --audio-out and --audio-in files of the maxhost command, fed and read vector by vector
// through the host's vector and audio-state hooks.
#include "builtins/signal/audio_files.h"

#include <cstdint>
#include <new>
#include <vector>

#include "ext.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "maxhost/sound_file.h"

namespace maxhost_tool {

namespace {

// With no dac~ compiled when audio first starts, the file has Max's default two outputs.
constexpr long kDefaultOutputChannels = 2;

// One output for the whole process. `mix` grows as dac~ objects reserve channels, but
// `file_channels` is fixed when audio first starts, so the two can differ later on.
struct AudioOutput {
    std::string path; // empty without --audio-out
    maxhost::SoundFileWriter writer;
    bool made_for_audio = false; // made again, with its channels, when audio first started
    long file_channels = 0;
    double samplerate = 0;
    bool failed = false;
    bool warned_rate = false;
    std::vector<std::vector<double>> mix; // per channel, one vector
    std::vector<double> interleaved;      // the frames of one vector, for the writer
};

struct AudioInput {
    bool loaded = false;
    maxhost::SoundFileContents<double> contents;
    std::int64_t position = 0; // the frame of the current vector's first sample
    bool warned_rate = false;
};

AudioOutput &output() {
    static AudioOutput o;
    return o;
}

AudioInput &input() {
    static AudioInput i;
    return i;
}

// `failed` keeps onDspState from opening the file again and makes finishAudioFiles answer false.
// Closing the writer stops onVector, which writes only while it is open.
void stopWriting(AudioOutput &o, const std::string &why) {
    object_error(nullptr, "--audio-out: %s; nothing more is written", why.c_str());
    o.failed = true;
    o.writer.close();
}

// Grows the buffer and never shrinks it: 2 channels of 64 samples need 128 doubles. onDspState
// calls this when it opens the file, so that onVector normally finds the room already there.
bool reserveInterleaved(AudioOutput &o, long vectorsize) {
    const std::size_t need = static_cast<std::size_t>(o.file_channels) * vectorsize;
    try {
        if (o.interleaved.size() < need)
            o.interleaved.resize(need);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

// Needs to run after the perform routines of a vector: it takes the sums they left in the mix,
// clears them for the next vector and only then moves the input on.
void onVector(void *, long vectorsize) {
    AudioOutput &o = output();
    if (o.writer.isOpen()) {
        const long channels = o.file_channels;
        if (!reserveInterleaved(o, vectorsize)) {
            stopWriting(o, "out of memory");
        } else {
            for (long c = 0; c < channels; ++c) {
                // Channel c starts at offset c and steps by the channel count: with 2 channels,
                // sample 3 of the second one lands at 1 + 3 * 2 = 7.
                double *frame = o.interleaved.data() + c;
                // A file channel the mix lacks, or holds too few samples for, is written as
                // silence. This is the case when no dac~ was compiled: the file has two channels
                // and the mix none.
                if (c < static_cast<long>(o.mix.size()) &&
                    static_cast<long>(o.mix[c].size()) >= vectorsize) {
                    const double *m = o.mix[c].data();
                    for (long i = 0; i < vectorsize; ++i)
                        frame[i * channels] = m[i];
                } else {
                    for (long i = 0; i < vectorsize; ++i)
                        frame[i * channels] = 0;
                }
            }
            const std::string why = o.writer.write(o.interleaved.data(), vectorsize);
            if (!why.empty())
                stopWriting(o, why);
        }
    }
    // Cleared even when nothing was written, because dac~ objects add to what is there and the old
    // sums would otherwise carry over.
    for (std::vector<double> &m : o.mix)
        for (double &v : m)
            v = 0;
    // The input's frames count from the first vector after the file was given.
    if (input().loaded)
        input().position += vectorsize;
}

// Only the first start of audio opens the file. Later starts go on writing to the same one, so all
// that is left to do for them is to warn, once, of a different sample rate.
void onDspState(void *, long on, double samplerate, long vectorsize) {
    if (!on)
        return;
    AudioOutput &o = output();
    if (!o.path.empty() && !o.made_for_audio && !o.failed) {
        o.made_for_audio = true;
        // The size of the mix is the highest channel reserved so far, so a lone dac~ on channels 1
        // and 5 makes a file of 5 channels. The chain must therefore be compiled before this runs.
        o.file_channels = o.mix.empty() ? kDefaultOutputChannels : static_cast<long>(o.mix.size());
        o.samplerate = samplerate;
        const std::string why =
            o.writer.open(o.path, o.file_channels, samplerate, maxhost::SoundFileType::Wav,
                          maxhost::SampleFormat::Float32);
        if (!why.empty())
            stopWriting(o, why);
        else if (!reserveInterleaved(o, vectorsize))
            stopWriting(o, "out of memory");
    } else if (o.writer.isOpen() && samplerate != o.samplerate && !o.warned_rate) {
        o.warned_rate = true;
        object_warn(nullptr,
                    "--audio-out: audio runs at %g Hz, the file was begun at %g Hz; its samples "
                    "are written as they are",
                    samplerate, o.samplerate);
    }
    AudioInput &in = input();
    if (in.loaded && samplerate != in.contents.sampleRate && !in.warned_rate) {
        in.warned_rate = true;
        object_warn(nullptr,
                    "--audio-in: the file is at %g Hz, audio runs at %g Hz; its samples are "
                    "played as they are",
                    in.contents.sampleRate, samplerate);
    }
}

// Both setters call this, and the hooks must go in only once: a second onVector would write a
// silent vector after each real one and move the input on twice as fast.
void installHooks() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    maxhost_add_vector_hook(onVector, nullptr);
    maxhost_add_dsp_state_hook(onDspState, nullptr);
}

} // namespace

// The channel count and rate given to the probe only serve the test; onDspState opens the path
// again with the real ones. The path is stored on success alone, so audioOutputWanted stays false
// after a failure.
bool setAudioOutputFile(const std::string &path, std::string &error) {
    AudioOutput &o = output();
    maxhost::SoundFileWriter probe;
    error = probe.open(path, kDefaultOutputChannels, 44100, maxhost::SoundFileType::Wav,
                       maxhost::SampleFormat::Float32);
    if (error.empty())
        error = probe.close();
    if (!error.empty())
        return false;
    o.path = path;
    installHooks();
    return true;
}

// The contents are replaced only after a successful read, so a failure leaves the input as it was.
bool setAudioInputFile(const std::string &path, std::string &error) {
    maxhost::SoundFileRead<double> read = maxhost::readSoundFile<double>(path);
    if (!read) {
        error = read.error;
        return false;
    }
    AudioInput &in = input();
    in.contents = std::move(read.contents);
    in.loaded = true;
    installHooks();
    return true;
}

// After an earlier failure the writer is already closed, and `failed` alone carries the result.
// Without an output file, or when audio never ran, the answer is true.
bool finishAudioFiles() {
    AudioOutput &o = output();
    if (o.writer.isOpen()) {
        const std::string why = o.writer.close();
        if (!why.empty()) {
            object_error(nullptr, "--audio-out: %s", why.c_str());
            o.failed = true;
        }
    }
    return !o.failed;
}

bool audioOutputWanted() {
    return !output().path.empty();
}

// Sizes only grow, so boxes can reserve in any order: a mix of 2 channels of 64 samples asked for
// 4 of 128 becomes 4 of 128. Growing may move the samples, so a pointer from audioOutputChannel
// must not be kept across this call.
bool reserveAudioOutput(long highest, long vectorsize) {
    AudioOutput &o = output();
    try {
        if (static_cast<long>(o.mix.size()) < highest)
            o.mix.resize(static_cast<std::size_t>(highest));
        for (std::vector<double> &m : o.mix)
            if (static_cast<long>(m.size()) < vectorsize)
                m.resize(static_cast<std::size_t>(vectorsize), 0.0);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

double *audioOutputChannel(long channel) {
    AudioOutput &o = output();
    if (channel < 1 || channel > static_cast<long>(o.mix.size()))
        return nullptr;
    // A dac~ compiled after the file was begun can enlarge the mix, but the file keeps its channel
    // count.
    if (o.made_for_audio && channel > o.file_channels)
        return nullptr;
    return o.mix[static_cast<std::size_t>(channel - 1)].data();
}

long audioOutputFileChannels() {
    const AudioOutput &o = output();
    return o.made_for_audio ? o.file_channels : 0;
}

// Leaves the position alone, since onVector moves it once per vector; that is how several readers
// get the same frames. With a file of 100 frames and vectors of 64, the second vector gets frames
// 64 to 99, then 28 zeros.
void readAudioInput(long channel, double *out, long frames) {
    const AudioInput &in = input();
    const maxhost::SoundFileContents<double> &c = in.contents;
    long i = 0;
    if (in.loaded && channel >= 1 && channel <= c.channelCount) {
        for (; i < frames && in.position + i < c.frameCount; ++i)
            out[i] = c.at(in.position + i, channel - 1);
    }
    for (; i < frames; ++i)
        out[i] = 0;
}

} // namespace maxhost_tool
