// Sound files written and read back in every type and sample format the host writes, and the
// files it must refuse with a clear message: missing, a folder, not sound, cut short, too large.
#include "maxhost/sound_file.h"

#include "scratch_folder.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using maxhost::readSoundFile;
using maxhost::SampleFormat;
using maxhost::SoundFileType;
using maxhost::SoundFileWriter;
using maxhost::writeSoundFile;

namespace {

// Two channels of values that every format stores exactly: multiples of 1/256 within
// -0.5..0.5 (an integer format scales by its full scale and rounds back to the same value).
std::vector<float> exactStereo(int frames) {
    std::vector<float> s;
    for (int i = 0; i < frames; ++i) {
        // Runs from -0.5 at frame 0 to 0.5 at frame 128 in steps of 1/128, then starts over.
        s.push_back(static_cast<float>((i % 129) - 64) / 128.0f);
        // Runs from 0 down to -0.125 over 33 frames. The two channels differ in range and period,
        // so swapped channels or shifted frames show up in a comparison.
        s.push_back(static_cast<float>(-(i % 33)) / 256.0f);
    }
    return s;
}

// One pairing of file type and sample format, with a file name whose extension suits the type.
struct FormatCase {
    const char *file;
    SoundFileType type;
    SampleFormat format;
};

// FLAC has just the two integer rows here, because the writer refuses it with Int32 or Float32, as
// WriterRefusesWhatCannotBeWritten checks.
const FormatCase kFormats[] = {
    {"a.wav", SoundFileType::Wav, SampleFormat::Int16},
    {"a.wav", SoundFileType::Wav, SampleFormat::Int24},
    {"a.wav", SoundFileType::Wav, SampleFormat::Int32},
    {"a.wav", SoundFileType::Wav, SampleFormat::Float32},
    {"a.aif", SoundFileType::Aiff, SampleFormat::Int16},
    {"a.aiff", SoundFileType::Aiff, SampleFormat::Int24},
    {"a.aiff", SoundFileType::Aiff, SampleFormat::Int32},
    {"a.aiff", SoundFileType::Aiff, SampleFormat::Float32},
    {"a.flac", SoundFileType::Flac, SampleFormat::Int16},
    {"a.flac", SoundFileType::Flac, SampleFormat::Int24},
};

} // namespace

TEST(SoundFile, EveryTypeAndFormatReadsBackWhatWasWritten) {
    const std::vector<float> samples = exactStereo(1000);
    for (const FormatCase &c : kFormats) {
        SCOPED_TRACE(std::string(c.file) + " " + maxhost::sampleFormatName(c.format));
        // A new folder for each case, since the file names repeat and a file left from an earlier
        // format must not be read by mistake.
        ScratchFolder dir("sound-file");
        const std::string path = dir / c.file;
        ASSERT_EQ(writeSoundFile(path, samples.data(), 1000, 2, 48000, c.type, c.format), "");
        const auto read = readSoundFile<float>(path);
        ASSERT_TRUE(read) << read.error;
        EXPECT_EQ(read.contents.channelCount, 2);
        EXPECT_EQ(read.contents.frameCount, 1000);
        EXPECT_EQ(read.contents.sampleRate, 48000);
        EXPECT_EQ(read.contents.type, c.type);
        EXPECT_EQ(read.contents.format, c.format);
        // Exact equality is right even for the integer formats, because exactStereo gives values
        // they store without rounding. Other sample values would need a tolerance.
        EXPECT_EQ(read.contents.samples, samples);
        const auto doubles = readSoundFile<double>(path);
        ASSERT_TRUE(doubles) << doubles.error;
        // Samples are interleaved, so frame 999 of channel 1 is element 2 * 999 + 1 = 1999.
        // Reading as double must give the same value as reading as float.
        EXPECT_EQ(doubles.contents.at(999, 1), samples[1999]);
    }
}

// The integer half checks that loud values saturate instead of wrapping round. The float half
// checks that values above full scale, NaN and infinity pass through unchanged.
TEST(SoundFile, IntegerFilesClipWhatFloatFilesKeep) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> loud = {1.5f, -2.0f, inf, -0.25f};
    ScratchFolder dir("sound-file");
    ASSERT_EQ(writeSoundFile(dir / "i.wav", loud.data(), 4, 1, 44100, SoundFileType::Wav,
                             SampleFormat::Int16),
              "");
    const auto ints = readSoundFile<float>(dir / "i.wav");
    ASSERT_TRUE(ints) << ints.error;
    // Sixteen-bit samples run from -32768 to 32767, so 1.5 and infinity stop at 32767 / 32768
    // while -2 reaches exactly -1. The -0.25 is in range and comes back as it was.
    EXPECT_EQ(ints.contents.samples,
              (std::vector<float>{32767 / 32768.0f, -1.0f, 32767 / 32768.0f, -0.25f}));

    const std::vector<double> odd = {1.5, std::nan(""), -inf, 1e-30};
    SoundFileWriter writer;
    ASSERT_EQ(writer.open(dir / "f.wav", 1, 44100, SoundFileType::Wav, SampleFormat::Float32), "");
    ASSERT_EQ(writer.write(odd.data(), 4), "");
    // Closed before reading, so that the file is complete when readSoundFile opens it.
    ASSERT_EQ(writer.close(), "");
    const auto floats = readSoundFile<double>(dir / "f.wav");
    ASSERT_TRUE(floats) << floats.error;
    // An assertion rather than an expectation, because the lines below index four elements.
    ASSERT_EQ(floats.contents.samples.size(), 4u);
    EXPECT_EQ(floats.contents.samples[0], 1.5);
    // NaN compares unequal even to itself, so an equality check would fail here.
    EXPECT_TRUE(std::isnan(floats.contents.samples[1]));
    EXPECT_EQ(floats.contents.samples[2], -inf);
    // The file holds 32-bit floats, so the double 1e-30 comes back rounded to the nearest float.
    // The expected value takes the same rounding.
    EXPECT_EQ(floats.contents.samples[3], static_cast<double>(1e-30f));
}

TEST(SoundFile, StreamingWriterAppendsFramesUntilClosed) {
    ScratchFolder dir("sound-file");
    const std::string path = dir / "rec.wav";
    SoundFileWriter writer;
    ASSERT_EQ(writer.open(path, 2, 96000, SoundFileType::Wav, SampleFormat::Float32), "");
    // One block of 64 frames with two interleaved channels, reused for each write.
    std::vector<double> vector(2 * 64);
    for (int block = 0; block < 10; ++block) {
        for (int i = 0; i < 64; ++i) {
            // Each sample is its frame's position in the whole file, negated in the second
            // channel, so a lost, repeated or reordered block changes the values. Frame 300 is
            // entry 44 of block 4: 4 * 64 + 44. Numbers up to 639 are exact in a 32-bit float.
            vector[2 * i] = block * 64 + i;
            vector[2 * i + 1] = -(block * 64 + i);
        }
        ASSERT_EQ(writer.write(vector.data(), 64), "");
    }
    // Counts frames, not samples: ten blocks of 64 make 640, though 1280 values were written.
    EXPECT_EQ(writer.framesWritten(), 640);
    ASSERT_EQ(writer.close(), "");
    EXPECT_FALSE(writer.isOpen());
    const auto read = readSoundFile<float>(path);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.contents.frameCount, 640);
    EXPECT_EQ(read.contents.sampleRate, 96000);
    EXPECT_EQ(read.contents.at(639, 0), 639.0f);
    EXPECT_EQ(read.contents.at(300, 1), -300.0f);

    // The destructor finishes a file nobody closed.
    {
        // Lives in its own block so that its destructor has run before the file is read below.
        SoundFileWriter unclosed;
        ASSERT_EQ(unclosed.open(dir / "u.wav", 1, 44100, SoundFileType::Wav, SampleFormat::Float32),
                  "");
        // This file is mono, so 100 frames take 100 of the 128 values in the buffer.
        ASSERT_EQ(unclosed.write(vector.data(), 100), "");
    }
    const auto unclosed = readSoundFile<float>(dir / "u.wav");
    ASSERT_TRUE(unclosed) << unclosed.error;
    EXPECT_EQ(unclosed.contents.frameCount, 100);
}

// Checks how a start frame and a frame limit select part of a 100-frame file. A range that holds
// no frames is a successful, empty read and not an error.
TEST(SoundFile, ReadsThePartTheOptionsAskFor) {
    ScratchFolder dir("sound-file");
    const std::vector<float> samples = exactStereo(100);
    ASSERT_EQ(writeSoundFile(dir / "p.wav", samples.data(), 100, 2, 44100, SoundFileType::Wav,
                             SampleFormat::Float32),
              "");
    struct Case {
        std::int64_t start, limit, frames;
    };
    // Start 90 with limit 20 gets the 10 frames that are left, and a limit of -1 reads to the end.
    // Starts at 100 or beyond give nothing, and a start of -3 counts as 0 without shortening the
    // limit, so 2 frames come back.
    for (const Case c : {Case{10, 20, 20}, Case{90, 20, 10}, Case{0, -1, 100}, Case{100, -1, 0},
                         Case{500, 5, 0}, Case{-3, 2, 2}}) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.limit));
        maxhost::SoundFileReadOptions options;
        options.startFrame = c.start;
        options.frameLimit = c.limit;
        const auto read = readSoundFile<float>(dir / "p.wav", options);
        ASSERT_TRUE(read) << read.error;
        ASSERT_EQ(read.contents.frameCount, c.frames);
        // An empty result has no frame 0 to look at.
        if (c.frames > 0) {
            // Two channels are interleaved, so start 10 must begin at element 20. The clamp
            // mirrors how a negative start is read.
            EXPECT_EQ(read.contents.at(0, 0), samples[2 * std::max<std::int64_t>(c.start, 0)]);
        }
    }
}

// Makes whole files first, derives the damaged ones from them, then checks that each refusal gives
// its own reason, names the path and hands back no samples.
TEST(SoundFile, RefusesWhatItCannotReadWithAMessageSayingWhy) {
    ScratchFolder dir("sound-file");
    const std::vector<float> samples = exactStereo(1000);
    for (const char *name : {"whole.wav", "whole.aiff", "whole.flac"})
        ASSERT_EQ(writeSoundFile(dir / name, samples.data(), 1000, 2, 44100,
                                 *maxhost::soundFileTypeFromPath(name), SampleFormat::Int16),
                  "");
    // Copies the leading fraction of a file under a new name, leaving the header's claims about
    // its length as they were.
    const auto cut = [&](const char *from, const char *to, double part) {
        const std::string bytes = ReadFile(dir / from);
        WriteFile(dir / to, bytes.substr(0, static_cast<std::size_t>(bytes.size() * part)));
    };
    cut("whole.wav", "half.wav", 0.5);
    cut("whole.aiff", "half.aiff", 0.5);
    cut("whole.flac", "half.flac", 0.5);
    // The whole file has 4000 bytes of samples, so one percent is roughly 40 bytes, hardly more
    // than a header. That is reported in other words than a file whose sound data ends early.
    cut("whole.wav", "header.wav", 0.01);
    WriteFile(dir / "text.wav", "these are words, not sound\n");
    WriteFile(dir / "empty.wav", "");
    // A folder with a sound file's extension, so the name alone cannot tell the reader what it is.
    std::filesystem::create_directory(dir / "folder.wav");

    struct Case {
        const char *file;
        const char *says;
    };
    for (const Case c :
         {Case{"missing.wav", "no such file: "}, Case{"folder.wav", "is a folder"},
          Case{"text.wav", "is not a sound file"}, Case{"empty.wav", "is not a sound file"},
          Case{"half.wav", "is cut short"}, Case{"half.aiff", "is cut short"},
          Case{"half.flac", "is cut short"}, Case{"header.wav", "is damaged or cut short"}}) {
        SCOPED_TRACE(c.file);
        const auto read = readSoundFile<float>(dir / c.file);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find(c.says), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(dir / c.file), std::string::npos) << read.error;
        EXPECT_TRUE(read.contents.samples.empty());
    }

    // Refused before any memory is taken for it: 1000 frames of 2 floats need 8000 bytes.
    maxhost::SoundFileReadOptions small;
    // The limit applies to the samples as floats in memory, not to the 16-bit data on disk, which
    // is half that size. One byte too few is refused, and exactly 8000 is accepted below.
    small.memoryLimit = 7999;
    const auto tooLarge = readSoundFile<float>(dir / "whole.wav", small);
    EXPECT_FALSE(tooLarge);
    EXPECT_NE(tooLarge.error.find("too large"), std::string::npos) << tooLarge.error;
    small.memoryLimit = 8000;
    EXPECT_TRUE(readSoundFile<float>(dir / "whole.wav", small));
}

TEST(SoundFile, WriterRefusesWhatCannotBeWritten) {
    ScratchFolder dir("sound-file");
    // The same writer serves every row, so a refused open must leave it closed and ready for the
    // next attempt.
    SoundFileWriter writer;
    struct Case {
        std::string path;
        long channels;
        double rate;
        SoundFileType type;
        SampleFormat format;
    };
    // The rows cover a parent folder that does not exist, the two sample formats FLAC is refused
    // with, zero channels and a zero sample rate.
    for (const Case &c :
         {Case{dir / "no/such/folder.wav", 1, 44100, SoundFileType::Wav, SampleFormat::Float32},
          Case{dir / "f.flac", 1, 44100, SoundFileType::Flac, SampleFormat::Float32},
          Case{dir / "f.flac", 1, 44100, SoundFileType::Flac, SampleFormat::Int32},
          Case{dir / "c.wav", 0, 44100, SoundFileType::Wav, SampleFormat::Int16},
          Case{dir / "r.wav", 1, 0, SoundFileType::Wav, SampleFormat::Int16}}) {
        SCOPED_TRACE(c.path);
        const std::string error = writer.open(c.path, c.channels, c.rate, c.type, c.format);
        EXPECT_NE(error.find("cannot write " + c.path), std::string::npos) << error;
        EXPECT_FALSE(writer.isOpen());
        // Writing after a failed open must return an error message. The temporary vector lives
        // until the end of this statement, long enough for the call.
        EXPECT_NE(writer.write(std::vector<float>(4).data(), 1), "");
    }
}

TEST(SoundFile, TypeFromExtension) {
    struct Case {
        const char *path;
        std::optional<SoundFileType> type;
    };
    // Upper and lower case count the same. A name without a dot has no type, and neither does
    // a.wav/b, where the extension belongs to the folder and not to the file.
    for (const Case c :
         {Case{"x.wav", SoundFileType::Wav}, Case{"a/b.WAVE", SoundFileType::Wav},
          Case{"x.aif", SoundFileType::Aiff}, Case{"x.AIFF", SoundFileType::Aiff},
          Case{"x.aifc", SoundFileType::Aiff}, Case{"x.Flac", SoundFileType::Flac},
          Case{"x.mp3", std::nullopt}, Case{"wav", std::nullopt}, Case{"a.wav/b", std::nullopt}}) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(maxhost::soundFileTypeFromPath(c.path), c.type);
    }
}
