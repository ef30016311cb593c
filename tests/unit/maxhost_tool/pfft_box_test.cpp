// pfft~ with audio on: its patcher's fftin~ and fftout~ as its signal sides, the frames run
// through the patcher's objects, the latency of one FFT size whatever the vector size, the
// sides' numbers and windows, and the boxes it refuses with a console line instead of making.
#include "builtins/builtin_classes.h"
#include "ext.h"
#include "maxhost/host.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One box of a patcher file. The text goes into the JSON unescaped, so it must hold no quote or
// backslash; the inlet and outlet counts are written as given, not worked out from the text.
struct PatchBox {
    const char *text;
    long inlets, outlets;
};
// One cord. Boxes count from 1, to match the ids obj-1, obj-2 that writePatch gives them, while
// outlets and inlets count from 0: {1, 1, 3, 0} joins the second outlet of the first box to the
// first inlet of the third.
struct PatchCord {
    int from, outlet, to, inlet;
};

// A patcher file of those boxes ("obj-1"... in order) and cords.
void writePatch(const std::string &path, const std::vector<PatchBox> &boxes,
                const std::vector<PatchCord> &cords) {
    std::ofstream out(path);
    out << "{\"patcher\": {\"fileversion\": 1, \"boxes\": [";
    // The comma goes before an element and is left out at i = 0, so none trails the last one,
    // which JSON would refuse. The ids start at i + 1 because cords count boxes from 1.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        out << (i ? "," : "") << "{\"box\": {\"id\": \"obj-" << i + 1
            << "\", \"maxclass\": \"newobj\", \"text\": \"" << boxes[i].text
            << "\", \"numinlets\": " << boxes[i].inlets << ", \"numoutlets\": " << boxes[i].outlets
            << "}}";
    out << "], \"lines\": [";
    for (std::size_t i = 0; i < cords.size(); ++i)
        out << (i ? "," : "") << "{\"patchline\": {\"source\": [\"obj-" << cords[i].from << "\", "
            << cords[i].outlet << "], \"destination\": [\"obj-" << cords[i].to << "\", "
            << cords[i].inlet << "]}}";
    out << "]}}";
}

// Global because the sink is a plain function. Tests share it, so SetUp clears it, and a test
// clears it again just before the step whose lines it checks.
std::vector<std::string> consoleLines;

void keepConsole(void *, int, t_object *, const char *text) {
    consoleLines.push_back(text);
}

// Answers null when the class refuses its arguments. The cast is there only because
// object_new_typed takes a pointer to non-const atoms.
t_object *makeBox(const std::string &cls, const std::vector<t_atom> &args) {
    return static_cast<t_object *>(object_new_typed(CLASS_BOX, gensym(cls.c_str()),
                                                    static_cast<long>(args.size()),
                                                    const_cast<t_atom *>(args.data())));
}

t_atom sym(const std::string &s) {
    t_atom a;
    atom_setsym(&a, gensym(s.c_str()));
    return a;
}
t_atom num(double v) {
    t_atom a;
    atom_setfloat(&a, v);
    return a;
}
t_atom whole(long v) {
    t_atom a;
    atom_setlong(&a, v);
    return a;
}

class PfftTest : public ::testing::Test {
protected:
    // The sink is set before the folder is checked, so it is in place even when the ASSERT ends
    // SetUp early; gtest then skips the test body but still calls TearDown.
    void SetUp() override {
        maxhost_tool::registerBuiltinClasses();
        consoleLines.clear();
        maxhost_set_console_sink(keepConsole, nullptr);
        ASSERT_TRUE(folder.made());
        // The first two outlets of fftin~ go straight to the two inlets of fftout~, so the frame
        // comes back unchanged. The third outlet stays unconnected.
        writePatch(folder / "identity.maxpat", {{"fftin~ 1", 1, 3}, {"fftout~ 1", 2, 0}},
                   {{1, 0, 2, 0}, {1, 1, 2, 1}});
        // The two signals of fftin~ are halved by a *~ of their own, which scales the
        // resynthesized sound by 0.5 as well.
        writePatch(folder / "half.maxpat",
                   {{"fftin~ 1", 1, 3}, {"*~ 0.5", 2, 1}, {"*~ 0.5", 2, 1}, {"fftout~ 1", 2, 0}},
                   {{1, 0, 2, 0}, {1, 1, 3, 0}, {2, 0, 4, 0}, {3, 0, 4, 1}});
        // Two inlets mixed into outlet 2; outlet 1 has nothing in it.
        writePatch(folder / "two.maxpat",
                   {{"fftin~ 2 square", 1, 3},
                    {"fftin~ 1 square", 1, 3},
                    {"fftout~ 2 square", 2, 0},
                    {"out 1", 1, 0}},
                   {{1, 0, 3, 0}, {1, 1, 3, 1}, {2, 0, 3, 0}, {2, 1, 3, 1}});
    }
    // Runs also when an ASSERT left the test early with audio still on, so audio is stopped before
    // the boxes are freed. The sink goes last and still receives what the frees print.
    void TearDown() override {
        maxhost_dsp_stop();
        for (t_object *x : made)
            object_free(x);
        maxhost_set_console_sink(nullptr, nullptr);
    }

    // Keeps the box for TearDown to free, and leaves out a null, so a refused box can be asked for
    // here too. A test that frees its box itself must call makeBox instead, or the box would be
    // freed twice.
    t_object *box(const std::string &cls, const std::vector<t_atom> &args) {
        t_object *x = makeBox(cls, args);
        if (x)
            made.push_back(x);
        return x;
    }

    // The last `count` samples that left the outlet.
    static std::vector<double> probed(t_object *x, long outlet, long count) {
        std::vector<double> v(static_cast<std::size_t>(count));
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function must
        // answer a vector.
        EXPECT_EQ(maxhost_probe_read(x, outlet, count, v.data()), count);
        return v;
    }

    ScratchFolder folder{"maxhost-pfft"};
    std::vector<t_object *> made;
};

TEST_F(PfftTest, BinsPassedThroughGiveTheInputOneFftSizeLater) {
    // The hop is fftSize / overlap, so these cases cover a vector equal to the hop (64 / 4 = 16),
    // a single sample, a vector longer than the whole frame (256 against 64), one of several hops,
    // and one of half a hop. Each vector size must divide the 1024 samples of the run.
    const struct {
        long fftSize, overlap, vectorSize;
        bool full;
    } cases[] = {{64, 4, 16, false},
                 {64, 2, 1, false},
                 {64, 4, 256, false},
                 {128, 8, 64, true},
                 {32, 2, 8, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.fftSize) + " overlap " + std::to_string(c.overlap) +
                     " vector " + std::to_string(c.vectorSize) + (c.full ? " full" : " half"));
        // At 44100 Hz: a cosine at bin 4 of the frame, which loses nothing in the half
        // spectrum; noise for the full spectrum, which keeps every bin.
        t_object *source =
            c.full ? box("noise~", {}) : box("cycle~", {num(44100.0 * 4 / c.fftSize)});
        // The 0 in fourth place is there to reach the fifth argument, the full spectrum switch,
        // which the bool fills with 0 or 1. For size 64 the tone is 44100 * 4 / 64 = 2756.25 Hz, a
        // period of 16 samples, so four cycles fill a frame exactly.
        t_object *pfft = box("pfft~", {sym(folder / "identity"), whole(c.fftSize), whole(c.overlap),
                                       whole(0), whole(c.full)});
        ASSERT_TRUE(source && pfft);
        ASSERT_EQ(maxhost_outlet_count(pfft), 1);
        ASSERT_TRUE(maxhost_is_signal_outlet(pfft, 0));
        ASSERT_EQ(maxhost_connect(source, 0, pfft, 0), MAX_ERR_NONE);
        const long total = 1024;
        // Both probes are asked for before audio starts and hold the same length, so index n means
        // the same moment in the input and in the output.
        ASSERT_EQ(maxhost_probe_outlet(source, 0, total), MAX_ERR_NONE);
        ASSERT_EQ(maxhost_probe_outlet(pfft, 0, total), MAX_ERR_NONE);
        ASSERT_EQ(maxhost_dsp_start(44100, c.vectorSize), MAX_ERR_NONE);
        // Exactly as many vectors as fill the probes: 64 of 16 samples, 1024 of one, or 4 of 256.
        // Index 0 is therefore the first sample since audio began.
        ASSERT_EQ(maxhost_dsp_run_vectors(total / c.vectorSize), MAX_ERR_NONE);
        const std::vector<double> in = probed(source, 0, total), out = probed(pfft, 0, total);
        // The half spectrum drops what the cosine's sudden start puts at Nyquist: compared
        // from the first output all of whose frames began after it.
        const long from = c.full ? 0 : 2 * c.fftSize;
        for (long n = from; n < total; ++n) {
            // The output must be the input fftSize samples earlier: at size 64, out[128] is
            // compared with in[64]. The silence before the first frame is checked only in the full
            // spectrum cases, which start at 0.
            const double expected =
                n < c.fftSize ? 0.0 : in[static_cast<std::size_t>(n - c.fftSize)];
            ASSERT_NEAR(out[static_cast<std::size_t>(n)], expected, 1e-9) << "sample " << n;
        }
        // Audio stops before the next case starts it at another vector size. The boxes of this
        // case stay until TearDown, so later cases run beside them.
        maxhost_dsp_stop();
    }
}

TEST_F(PfftTest, ObjectsInsideRunOnTheBins) {
    t_object *source = box("noise~", {});
    // Full spectrum again, since the source is noise. The hop is 32 / 4 = 8, so four frames begin
    // within a vector of 32.
    t_object *pfft = box("pfft~", {sym(folder / "half"), whole(32), whole(4), whole(0), whole(1)});
    ASSERT_TRUE(source && pfft);
    ASSERT_EQ(maxhost_connect(source, 0, pfft, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_probe_outlet(source, 0, 256), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_probe_outlet(pfft, 0, 256), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_start(1000, 32), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_run_vectors(8), MAX_ERR_NONE);
    const std::vector<double> in = probed(source, 0, 256), out = probed(pfft, 0, 256);
    // Begins at 32, the latency of one FFT size, so that n - 32 never goes below 0.
    for (long n = 32; n < 256; ++n)
        ASSERT_NEAR(out[static_cast<std::size_t>(n)], 0.5 * in[static_cast<std::size_t>(n - 32)],
                    1e-12)
            << "sample " << n;
}

TEST_F(PfftTest, SidesFollowTheirNumbers) {
    t_object *one = box("sig~", {num(0.25)});
    t_object *two = box("sig~", {num(0.5)});
    // Overlap 1 lays the frames end to end. That gives the input back here because the patcher
    // asks for square windows, which weigh the samples evenly.
    t_object *pfft = box("pfft~", {sym(folder / "two"), whole(16), whole(1)});
    ASSERT_TRUE(one && two && pfft);
    ASSERT_EQ(maxhost_inlet_count(pfft), 2);
    ASSERT_EQ(maxhost_outlet_count(pfft), 2);
    EXPECT_FALSE(maxhost_is_signal_outlet(pfft, 0)); // out 1
    EXPECT_TRUE(maxhost_is_signal_outlet(pfft, 1));  // fftout~ 2
    ASSERT_EQ(maxhost_connect(one, 0, pfft, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_connect(two, 0, pfft, 1), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_probe_outlet(pfft, 1, 64), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_start(1000, 16), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_run_vectors(4), MAX_ERR_NONE);
    const std::vector<double> out = probed(pfft, 1, 64);
    // The first 16 samples are the latency of one frame of 16; after it both inlets add up, 0.25 +
    // 0.5 = 0.75.
    for (long n = 0; n < 64; ++n)
        ASSERT_NEAR(out[static_cast<std::size_t>(n)], n < 16 ? 0.0 : 0.75, 1e-12) << n;
}

TEST_F(PfftTest, BoxesThatCannotRunAreRefusedWithAConsoleLine) {
    writePatch(folder / "self.maxpat", {{"pfft~ SELF", 1, 0}}, {});
    {
        // The patcher that holds itself names itself by its full path.
        std::ifstream in(folder / "self.maxpat");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The path can only be put in once the file's place is known, so SELF stands in until
        // here. The whole text is already in memory when the file is opened again for writing,
        // which empties it.
        text.replace(text.find("SELF"), 4, folder / "self");
        std::ofstream(folder / "self.maxpat") << text;
    }
    // The arguments are patcher, size, overlap and a fourth that may not be negative. 500 is no
    // power of two, 65536 is one but lies above 16384, and an overlap of 1024 is more than the 512
    // samples of the frame.
    const struct {
        std::vector<t_atom> args;
        const char *says;
    } cases[] = {
        {{}, "needs the name of its patcher file"},
        {{sym(folder / "missing")}, "no patcher file"},
        {{sym(folder / "identity"), whole(500)}, "not a power of two"},
        {{sym(folder / "identity"), whole(65536)}, "not a power of two from 2 to 16384"},
        {{sym(folder / "identity"), whole(512), whole(3)}, "the overlap 3"},
        {{sym(folder / "identity"), whole(512), whole(1024)}, "the overlap 1024"},
        {{sym(folder / "identity"), whole(512), whole(2), whole(-64)}, "negative"},
        {{sym(folder / "identity"), sym("big")}, "must be a whole number"},
    };
    for (const auto &c : cases) {
        // Cleared for each case, so a line printed for an earlier one cannot pass for this one's.
        consoleLines.clear();
        t_object *x = box("pfft~", c.args);
        EXPECT_EQ(x, nullptr) << c.says;
        bool said = false;
        for (const std::string &line : consoleLines)
            said = said || line.find(c.says) != std::string::npos;
        EXPECT_TRUE(said) << "expected a console line with: " << c.says;
    }
    // The pfft~ of itself inside is refused, named by its path or beside itself; the one
    // outside it is made, with a placeholder.
    writePatch(folder / "beside.maxpat", {{"pfft~ beside", 1, 0}}, {});
    // Unlike the cases above, the outer box must come out non-null: only the pfft~ inside it is
    // refused, and the console line is the sign of that.
    for (const char *self : {"self", "beside"}) {
        consoleLines.clear();
        EXPECT_NE(box("pfft~", {sym(folder / self)}), nullptr) << self;
        bool said = false;
        for (const std::string &line : consoleLines)
            said = said || line.find("holds a pfft~ of itself") != std::string::npos;
        EXPECT_TRUE(said) << self;
    }
}

TEST_F(PfftTest, APfftInsideAnotherFindsItsFileBesideThatOne) {
    // The inner pfft~ runs on the outer one's bins as its signal: nothing to check there but
    // that it is found, runs, and frees.
    writePatch(folder / "nest.maxpat",
               {{"fftin~ 1", 1, 3}, {"pfft~ identity 16 2", 1, 1}, {"fftout~ 1", 2, 0}},
               {{1, 0, 2, 0}, {2, 0, 3, 0}});
    consoleLines.clear();
    t_object *source = box("noise~", {});
    t_object *outer = box("pfft~", {sym(folder / "nest"), whole(64), whole(4)});
    ASSERT_TRUE(source && outer);
    // This is the text that a missing patcher gives in the refusal test, so its absence shows that
    // the bare name identity was found in the folder of nest.maxpat.
    for (const std::string &line : consoleLines)
        EXPECT_EQ(line.find("no patcher file"), std::string::npos) << line;
    ASSERT_EQ(maxhost_connect(source, 0, outer, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_probe_outlet(outer, 0, 256), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_start(1000, 32), MAX_ERR_NONE);
    // 16 vectors of 32 make 512 samples, twice what the probe holds, so the samples read are the
    // later half, well past the latency of both sizes.
    ASSERT_EQ(maxhost_dsp_run_vectors(16), MAX_ERR_NONE);
    double peak = 0;
    for (double v : probed(outer, 0, 256)) {
        // Checked before the peak is taken, because std::max(peak, NaN) answers peak and a NaN
        // would go unnoticed.
        ASSERT_TRUE(std::isfinite(v));
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_GT(peak, 0.0);
}

TEST_F(PfftTest, FreedWhileAudioRunsAndWindowsThatLeaveGaps) {
    t_object *source = box("sig~", {num(1.0)});
    consoleLines.clear();
    // Hanning at overlap 1: the first sample of every frame is covered by no window.
    t_object *pfft = makeBox("pfft~", {sym(folder / "identity"), whole(16), whole(1)});
    ASSERT_TRUE(source && pfft);
    bool warned = false;
    for (const std::string &line : consoleLines)
        warned = warned || line.find("uncovered") != std::string::npos;
    EXPECT_TRUE(warned);
    ASSERT_EQ(maxhost_connect(source, 0, pfft, 0), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_start(1000, 8), MAX_ERR_NONE);
    ASSERT_EQ(maxhost_dsp_run_vectors(6), MAX_ERR_NONE);
    // Freed with audio still on and a cord from sig~ attached. The vectors after it must still
    // run, with the source left alone in the chain.
    object_free(pfft);
    EXPECT_EQ(maxhost_dsp_run_vectors(4), MAX_ERR_NONE);
}

} // namespace
