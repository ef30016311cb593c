// The maxhost command's --audio-out and --audio-in files: what reaches dac~ objects, summed per
// channel, is read back from the WAV file as 32-bit floats at the sample rate; adc~ plays an
// input file's channels by number, then silence; files that cannot be made or read are refused.
#include "builtins/builtin_classes.h"
#include "builtins/signal/audio_files.h"
#include "ext.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "scratch_folder.h"
#include "maxhost/sound_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a box from a line such as "dac~ 1 3": the text before the first space is the class name,
// the rest are arguments. "sig~ 0.25" gives sig~ with one float, "dac~ 1 3" gives dac~ with two
// longs, and "line~" has no arguments. Arguments must be numbers with a single space between them,
// since std::stol and std::stod throw on a word they cannot convert.
t_object *makeBox(const char *text) {
    std::vector<t_atom> args;
    std::string word;
    std::string rest = text;
    const std::size_t space = rest.find(' ');
    const std::string name = rest.substr(0, space);
    if (space != std::string::npos) {
        // The added space ends the last word, so the loop stores it in the same way as the words
        // before it.
        rest = rest.substr(space + 1) + " ";
        for (char ch : rest) {
            if (ch != ' ') {
                word += ch;
                continue;
            }
            t_atom a;
            // A '.' decides the atom's type: "0.25" becomes a float, "3" a long.
            if (word.find('.') != std::string::npos)
                atom_setfloat(&a, std::stod(word));
            else
                atom_setlong(&a, std::stol(word));
            args.push_back(a);
            word.clear();
        }
    }
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym(name.c_str()),
                                                    static_cast<long>(args.size()), args.data()));
}

class AudioFilesTest : public ::testing::Test {
protected:
    // The classes must be registered before makeBox can create a box by name.
    void SetUp() override { maxhost_tool::registerBuiltinClasses(); }
    ScratchFolder folder{"maxhost-audio-files"};
};

// The first test of the process: both options are process-wide and stay set.
TEST_F(AudioFilesTest, RefusesFilesThatCannotBeMadeOrRead) {
    std::string error;
    EXPECT_FALSE(maxhost_tool::setAudioOutputFile(folder / "no/such/folder/out.wav", error));
    EXPECT_NE(error.find("no/such/folder/out.wav"), std::string::npos) << error;
    // A refused file must leave the option unset, as if no output had been asked for.
    EXPECT_FALSE(maxhost_tool::audioOutputWanted());
    EXPECT_FALSE(maxhost_tool::setAudioInputFile(folder / "missing.wav", error));
    EXPECT_NE(error.find("missing.wav"), std::string::npos) << error;
}

TEST_F(AudioFilesTest, DacChannelsAreSummedIntoAFloatWav) {
    const std::string path = folder / "out.wav";
    std::string error;
    ASSERT_TRUE(maxhost_tool::setAudioOutputFile(path, error)) << error;
    // Until audio runs, an empty file of two channels stands there.
    maxhost::SoundFileRead<float> empty = maxhost::readSoundFile<float>(path);
    ASSERT_TRUE(empty) << empty.error;
    EXPECT_EQ(empty.contents.frameCount, 0);

    t_object *quarter = makeBox("sig~ 0.25");
    t_object *half = makeBox("sig~ 0.5");
    t_object *left = makeBox("line~");
    t_object *both = makeBox("dac~ 1 3");
    t_object *third = makeBox("dac~ 3");
    ASSERT_TRUE(quarter && half && left && both && third);
    ASSERT_EQ(maxhost_connect(quarter, 0, both, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_connect(left, 0, both, 0), MAX_ERR_NONE);
    // The second inlet of "dac~ 1 3" is channel 3, not channel 2. The same 0.5 also enters "dac~
    // 3", so channel 3 must read 0.5 + 0.5 = 1.
    ASSERT_EQ(maxhost_connect(half, 0, both, 1), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_connect(half, 0, third, 0), MAX_ERR_NONE);
    // line~ climbs to 1 in 4 ms, which is 4 samples at 1000 Hz: 0.25, 0.5, 0.75, 1, and it then
    // holds 1.
    t_atom ramp[2];
    atom_setfloat(ramp, 1.0);
    atom_setfloat(ramp + 1, 4.0);
    ASSERT_EQ(maxhost_send(left, 0, gensym("list"), 2, ramp), MAX_ERR_NONE);

    // Two vectors of 4 samples make the 8 frames expected below.
    ASSERT_EQ(maxhost_dsp_start(1000, 4), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_run_vectors(2), MAX_ERR_NONE);
    maxhost_dsp_stop();
    // The file is finished before it is read back, and a failure to finish it is reported here.
    EXPECT_TRUE(maxhost_tool::finishAudioFiles());

    maxhost::SoundFileRead<float> read = maxhost::readSoundFile<float>(path);
    ASSERT_TRUE(read) << read.error;
    const maxhost::SoundFileContents<float> &c = read.contents;
    EXPECT_EQ(c.type, maxhost::SoundFileType::Wav);
    EXPECT_EQ(c.format, maxhost::SampleFormat::Float32);
    EXPECT_EQ(c.sampleRate, 1000);
    // Channels 1 to 3, the highest a dac~ has; channel 2 reaches no dac~.
    ASSERT_EQ(c.channelCount, 3);
    ASSERT_EQ(c.frameCount, 8);
    // The ramp plus the constant 0.25. These values are exact in binary, so the comparison needs
    // no tolerance.
    const float channel1[8] = {0.5f, 0.75f, 1.0f, 1.25f, 1.25f, 1.25f, 1.25f, 1.25f};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(c.at(i, 0), channel1[i]) << "frame " << i;
        EXPECT_EQ(c.at(i, 1), 0.0f) << "frame " << i;
        EXPECT_EQ(c.at(i, 2), 1.0f) << "frame " << i;
    }
    for (t_object *o : {quarter, half, left, both, third})
        object_free(o);
}

TEST_F(AudioFilesTest, AdcPlaysTheInputFileByChannelThenSilence) {
    const std::string path = folder / "in.aiff";
    // Three interleaved frames of two channels: channel 1 is 0.5, 0.25, 0.125 and channel 2 is its
    // negative.
    const float frames[] = {0.5f, -0.5f, 0.25f, -0.25f, 0.125f, -0.125f};
    ASSERT_EQ(maxhost::writeSoundFile(path, frames, 3, 2, 1000, maxhost::SoundFileType::Aiff,
                                      maxhost::SampleFormat::Float32),
              "");
    std::string error;
    ASSERT_TRUE(maxhost_tool::setAudioInputFile(path, error)) << error;

    // Outlets follow the order of the arguments: outlet 0 plays channel 2 and outlet 1 channel 1.
    // Outlet 2 asks for channel 3, which the file lacks, and must stay silent.
    t_object *adc = makeBox("adc~ 2 1 3");
    ASSERT_TRUE(adc);
    for (long outlet = 0; outlet < 3; ++outlet)
        ASSERT_EQ(maxhost_probe_outlet(adc, outlet, 16), MAX_ERR_NONE);
    // Three vectors of 2 samples make 6. The file's 3 frames end in the middle of the second
    // vector, so silence has to begin inside a vector.
    ASSERT_EQ(maxhost_dsp_start(1000, 2), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_run_vectors(3), MAX_ERR_NONE);
    maxhost_dsp_stop();

    const std::vector<double> expected[3] = {
        {-0.5, -0.25, -0.125, 0, 0, 0}, {0.5, 0.25, 0.125, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
    for (long outlet = 0; outlet < 3; ++outlet) {
        std::vector<double> got(16);
        // Shrinking to the number of samples read makes the comparison check the count of 6 as
        // well as the values.
        got.resize(static_cast<std::size_t>(maxhost_probe_read(adc, outlet, 16, got.data())));
        EXPECT_EQ(got, expected[outlet]) << "outlet " << outlet;
    }
    object_free(adc);
}

} // namespace
