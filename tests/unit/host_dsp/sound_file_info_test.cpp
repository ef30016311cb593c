// sndfile_info through the public interface: what each file type and sample format reports,
// a file found by its folder's path id, and the refusals (missing, not sound, wrong type).
#include "maxhost/sound_file.h"

#include "scratch_folder.h"

#include "ext.h"
#include "ext_path.h"
#include "ext_sndfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using maxhost::SampleFormat;
using maxhost::SoundFileType;

namespace {

// Writes one file per row and asks sndfile_info about it by path. The size fields are worked out
// from the row's bytes per sample and the three channels, so a new row needs no further numbers.
TEST(SoundFileInfo, ReportsWhatEachFileHolds) {
    ScratchFolder folder("lumo-sndfile-info");
    // bytes is the size of one stored sample. byteswap is 1 just for the AIFF row, whose samples
    // are big-endian, unlike the WAV rows.
    struct Case {
        const char *file;
        SoundFileType type;
        SampleFormat format;
        t_fourcc filetype;
        t_uint32 comptype;
        long bytes;
        long byteswap;
    } cases[] = {
        {"a.wav", SoundFileType::Wav, SampleFormat::Int16, SF_FILETYPE_WAVE, SF_SAMPTYPE_LE, 2, 0},
        {"b.wav", SoundFileType::Wav, SampleFormat::Float32, SF_FILETYPE_WAVE, SF_SAMPTYPE_FL32, 4,
         0},
        {"c.aif", SoundFileType::Aiff, SampleFormat::Int24, SF_FILETYPE_AIFF, SF_SAMPTYPE_INT, 3,
         1},
    };
    // Ten frames of three interleaved channels, 30 samples in all.
    const std::vector<float> samples(3 * 10, 0.25f);
    for (const Case &c : cases) {
        const std::string path = folder / c.file;
        ASSERT_EQ(maxhost::writeSoundFile(path, samples.data(), 10, 3, 22050, c.type, c.format),
                  "");
        t_sndfileinfo info;
        // A mutable copy, since the call is handed a pointer into the string's own buffer while
        // path stays const.
        std::string name = path;
        ASSERT_EQ(sndfile_info(&name[0], 0, 0, &info), 0) << c.file;
        EXPECT_EQ(info.sr, 22050) << c.file;
        EXPECT_EQ(info.nchans, 3) << c.file;
        EXPECT_EQ(info.frames, 10u) << c.file;
        EXPECT_EQ(info.sampsize, static_cast<t_ptr_size>(c.bytes)) << c.file;
        // For c.aif at 3 bytes a sample, a frame is 9 bytes, the length 90 bytes and the format
        // field 24, the bits per sample.
        EXPECT_EQ(info.framesize, static_cast<t_ptr_size>(3 * c.bytes)) << c.file;
        EXPECT_EQ(info.length, static_cast<t_ptr_size>(30 * c.bytes)) << c.file;
        EXPECT_EQ(info.format, static_cast<t_uint32>(8 * c.bytes)) << c.file;
        EXPECT_EQ(info.filetype, c.filetype) << c.file;
        EXPECT_EQ(info.comptype, c.comptype) << c.file;
        EXPECT_EQ(info.byteswap, c.byteswap) << c.file;
        // The name comes back without the folder, although the whole path was passed in.
        EXPECT_STREQ(info.name, c.file);
    }

    // By the folder's path id and the file's own name, under both names of the call.
    short vol = 0;
    char filename[MAX_PATH_CHARS];
    // Splits the path into a folder id and a bare file name. It relies on a.wav, which the loop
    // above left in the folder.
    ASSERT_EQ(path_frompathname((folder / "a.wav").c_str(), &vol, filename), 0);
    t_sndfileinfo info;
    EXPECT_EQ(soundfile_info(filename, vol, SF_FILETYPE_WAVE, &info), 0);
    EXPECT_EQ(info.frames, 10u);
}

TEST(SoundFileInfo, RefusesWhatIsNotTheSoundFileAskedFor) {
    ScratchFolder folder("lumo-sndfile-info");
    const std::vector<float> samples(10, 0.0f);
    ASSERT_EQ(maxhost::writeSoundFile(folder / "a.wav", samples.data(), 10, 1, 44100,
                                      SoundFileType::Wav, SampleFormat::Int16),
              "");
    // The temporary stream closes at the end of this statement, so the words are on disk before
    // the file is queried.
    std::ofstream(folder / "text.wav") << "not a sound file at all, only words";
    t_sndfileinfo info;
    std::string missing = folder / "missing.wav", text = folder / "text.wav",
                wav = folder / "a.wav";
    EXPECT_NE(sndfile_info(&missing[0], 0, 0, &info), 0);
    EXPECT_NE(sndfile_info(&text[0], 0, 0, &info), 0);
    // The file itself is good: type 0 in the test above accepts a WAV file, so the requested type
    // alone causes this refusal.
    EXPECT_NE(sndfile_info(&wav[0], 0, SF_FILETYPE_AIFF, &info), 0) << "a WAV file is no AIFF";
    // A null name or a null info struct has to come back as an error code, not a crash.
    EXPECT_NE(sndfile_info(nullptr, 0, 0, &info), 0);
    EXPECT_NE(sndfile_info(&wav[0], 0, 0, nullptr), 0);
}

} // namespace
