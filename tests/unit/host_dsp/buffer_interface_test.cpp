// The buffer interface as an external uses it, on buffer~ boxes: references that follow a
// name as buffer~ objects come and go, the notifications their owners hear, samples read
// from files and reached through the lock, and what a resize or free does while a reader
// holds them (refused or kept, never freed under it).
#include "maxhost/sound_file.h"
#include "host_capture.h"
#include "scratch_folder.h"
#include "vortamax/HostMethod.h"

#include "buffer.h"
#include "builtins/builtin_classes.h"

#include <string>
#include <vector>

namespace {

// An external's object that references a buffer~ and notes what its notify method hears.
struct Reader {
    t_object ob;
    t_buffer_ref *ref;
    std::vector<std::string> *heard;
};

t_class *readerClass = nullptr;

t_max_err reader_notify(Reader *x, t_symbol *s, t_symbol *msg, void *sender, void *data) {
    if (x->heard)
        x->heard->push_back(std::string(msg->s_name) + " " + (s ? s->s_name : "") +
                            (sender == buffer_ref_getobject(x->ref) ? " (its buffer)" : ""));
    return buffer_ref_notify(x->ref, s, msg, sender, data);
}

void reader_free(Reader *x) {
    if (x->ref)
        object_free(x->ref);
}

class BufferInterface : public HostCapture {
protected:
    void SetUp() override {
        HostCapture::SetUp();
        maxhost_tool::registerBuiltinClasses();
        if (!readerClass) {
            readerClass = class_new("buffer.test.reader", nullptr,
                                    vortamax::HostMethod(reader_free), sizeof(Reader), nullptr, 0);
            class_addmethod(readerClass, vortamax::HostMethod(reader_notify), "notify", A_CANT, 0);
            class_register(CLASS_NOBOX, readerClass);
        }
    }
    void TearDown() override {
        for (t_object *x : made_)
            object_free(x);
        HostCapture::TearDown();
    }

    t_object *buffer(std::vector<t_atom> args) {
        auto *x = static_cast<t_object *>(object_new_typed(
            CLASS_BOX, gensym("buffer~"), static_cast<long>(args.size()), args.data()));
        return x;
    }
    Reader *reader(const char *name) {
        auto *x = static_cast<Reader *>(object_alloc(readerClass));
        x->heard = &heard;
        x->ref = buffer_ref_new(&x->ob, gensym(name));
        made_.push_back(&x->ob);
        return x;
    }
    void send(t_object *x, const char *selector, std::vector<t_atom> args = {}) {
        maxhost_send(x, 0, gensym(selector), static_cast<long>(args.size()), args.data());
    }
    static t_atom sym(const char *s) {
        t_atom a;
        atom_setsym(&a, gensym(s));
        return a;
    }
    static t_atom num(double v) {
        t_atom a;
        atom_setfloat(&a, v);
        return a;
    }
    // The buffer's samples, read as an external does.
    static std::vector<float> samples(t_buffer_obj *b) {
        float *s = buffer_locksamples(b);
        if (!s)
            return {};
        std::vector<float> out(s, s + buffer_getframecount(b) * buffer_getchannelcount(b));
        buffer_unlocksamples(b);
        return out;
    }

    std::vector<std::string> heard;

private:
    std::vector<t_object *> made_;
};

} // namespace

TEST_F(BufferInterface, AReferenceFollowsItsNameAsBuffersComeAndGo) {
    Reader *r = reader("follow");
    EXPECT_EQ(buffer_ref_exists(r->ref), 0);
    EXPECT_EQ(buffer_ref_getobject(r->ref), nullptr);

    t_object *first = buffer({sym("follow")});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(buffer_ref_exists(r->ref), 1);
    EXPECT_EQ(buffer_ref_getobject(r->ref), first);
    EXPECT_EQ(gensym("follow")->s_thing, first); // as older externals find it
    t_object *second = buffer({sym("follow")});
    EXPECT_EQ(buffer_ref_getobject(r->ref), first);
    EXPECT_EQ(buffer_findowner(second), first);

    object_free(first);
    EXPECT_EQ(buffer_ref_getobject(r->ref), second);
    EXPECT_EQ(gensym("follow")->s_thing, second);
    send(second, "set", {sym("elsewhere")});
    EXPECT_EQ(buffer_ref_getobject(r->ref), nullptr);
    EXPECT_EQ(gensym("follow")->s_thing, nullptr);
    buffer_ref_set(r->ref, gensym("elsewhere"));
    EXPECT_EQ(buffer_ref_getobject(r->ref), second);
    object_free(second);
    EXPECT_EQ(buffer_ref_exists(r->ref), 0);

    EXPECT_EQ(heard, (std::vector<std::string>{"globalsymbol_binding follow (its buffer)",
                                               "globalsymbol_unbinding follow",
                                               "globalsymbol_binding follow (its buffer)",
                                               "globalsymbol_unbinding follow",
                                               "globalsymbol_unbinding elsewhere"}));
}

TEST_F(BufferInterface, SamplesSizesAndTheModifiedNotice) {
    Reader *r = reader("sizes");
    t_object *x = buffer({sym("sizes")});
    heard.clear();
    t_buffer_obj *b = buffer_ref_getobject(r->ref);
    EXPECT_EQ(buffer_locksamples(b), nullptr); // no memory yet
    send(x, "sizeinsamps", {num(4), num(2)});
    EXPECT_EQ(buffer_getframecount(b), 4);
    EXPECT_EQ(buffer_getchannelcount(b), 2);
    EXPECT_EQ(buffer_getsamplerate(b), 44100);
    EXPECT_DOUBLE_EQ(buffer_getmillisamplerate(b), static_cast<double>(44.1f));
    float *s = buffer_locksamples(b);
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 8; ++i)
        s[i] = static_cast<float>(i);
    buffer_unlocksamples(b);
    buffer_setdirty(b);
    object_method(b, gensym("dirty")); // as the manual has it
    // Heard once for both, from the low-priority queue, as Max moves it to the main thread.
    EXPECT_TRUE(heard.empty());
    maxhost_run_queued();
    EXPECT_EQ(heard, (std::vector<std::string>{"buffer_modified sizes (its buffer)"}));
    heard.clear();
    object_method(b, gensym("dirty"));
    maxhost_run_queued();
    EXPECT_EQ(heard, (std::vector<std::string>{"buffer_modified sizes (its buffer)"}));

    // A resize keeps what fits, frame by frame and channel by channel.
    send(x, "sizeinsamps", {num(3), num(1)});
    EXPECT_EQ(samples(b), (std::vector<float>{0, 2, 4}));
    send(x, "sizeinsamps", {num(5), num(2)});
    EXPECT_EQ(samples(b), (std::vector<float>{0, 0, 2, 0, 4, 0, 0, 0, 0, 0}));

    t_buffer_info info;
    ASSERT_EQ(buffer_getinfo(b, &info), MAX_ERR_NONE);
    EXPECT_EQ(info.b_name, gensym("sizes"));
    EXPECT_EQ(info.b_frames, 5);
    EXPECT_EQ(info.b_nchans, 2);
    EXPECT_EQ(info.b_size, 10);
    EXPECT_EQ(info.b_sr, 44100.0f);
    const auto *record = reinterpret_cast<const struct _buffer *>(b);
    EXPECT_EQ(record->b_samples, info.b_samples);
    EXPECT_EQ(record->b_frames, 5);

    // Padding: zeroed frames before and after, the samples kept.
    ASSERT_EQ(buffer_setpadding(b, 3), MAX_ERR_NONE);
    EXPECT_EQ(samples(b), (std::vector<float>{0, 0, 2, 0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(record->b_samples - record->b_memory, 6);
    EXPECT_EQ(record->b_memory[0], 0.0f);
    EXPECT_EQ(record->b_samples[10 + 5], 0.0f);

    send(x, "normalize", {num(0.5)});
    EXPECT_EQ(samples(b), (std::vector<float>{0, 0, 0.25f, 0, 0.5f, 0, 0, 0, 0, 0}));
    send(x, "clear");
    EXPECT_EQ(samples(b), std::vector<float>(10, 0.0f));
    object_free(x);
}

TEST_F(BufferInterface, FilesReadIntoTheSamples) {
    ScratchFolder dir("buffer-files");
    const std::vector<float> file = {0.5f, -0.5f, 0.25f, -0.25f, 0.125f, -0.125f, 1, -1};
    ASSERT_EQ(maxhost::writeSoundFile(dir / "in.wav", file.data(), 4, 2, 22050,
                                      maxhost::SoundFileType::Wav, maxhost::SampleFormat::Float32),
              "");
    const std::string in = dir / "in.wav";
    t_object *x = buffer({sym("files"), sym(in.c_str())});
    t_buffer_obj *b = reinterpret_cast<t_buffer_obj *>(x);
    EXPECT_EQ(samples(b), file);
    EXPECT_EQ(buffer_getsamplerate(b), 22050);
    EXPECT_EQ(buffer_getfilename(b), gensym("in.wav"));

    // read FILE START_MS DURATION_MS CHANNELS: frame 1 on, 2 frames, the first channel.
    const double frameMs = 1000.0 / 22050;
    send(x, "replace", {sym(in.c_str()), num(frameMs), num(2 * frameMs), num(1)});
    EXPECT_EQ(samples(b), (std::vector<float>{0.25f, 0.125f}));
    // Never given a size, it takes the whole file again; given one, it keeps it.
    send(x, "read", {sym(in.c_str())});
    EXPECT_EQ(samples(b), file);
    send(x, "sizeinsamps", {num(2), num(1)});
    send(x, "read", {sym(in.c_str())});
    EXPECT_EQ(samples(b), (std::vector<float>{0.5f, 0.25f}));
    // Given 3 channels, a 2-channel file leaves the third at zero.
    send(x, "sizeinsamps", {num(6), num(3)});
    send(x, "read", {sym(in.c_str())});
    EXPECT_EQ(samples(b), (std::vector<float>{0.5f, -0.5f, 0, 0.25f, -0.25f, 0, 0.125f, -0.125f, 0,
                                              1, -1, 0, 0, 0, 0, 0, 0, 0}));

    // A failed read keeps everything; what is written reads back the same.
    const std::vector<float> before = samples(b);
    send(x, "read", {sym((dir / "missing.wav").c_str())});
    EXPECT_EQ(samples(b), before);
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 1u);
    send(x, "write", {sym((dir / "out.aiff").c_str())});
    const auto back = maxhost::readSoundFile<float>(dir / "out.aiff");
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.contents.samples, before);
    EXPECT_EQ(back.contents.channelCount, 3);
    EXPECT_EQ(back.contents.sampleRate, 22050);
    object_free(x);
}

TEST_F(BufferInterface, AReaderThatHoldsTheSamplesIsNeverFreedUnder) {
    t_object *x = buffer({sym("held"), num(1), num(1)}); // 1 ms: 44 frames
    t_buffer_obj *b = reinterpret_cast<t_buffer_obj *>(x);
    ASSERT_EQ(buffer_getframecount(b), 44);

    // While an edit runs, readers get nothing; after it, they get the samples again.
    ASSERT_EQ(buffer_edit_begin(b), MAX_ERR_NONE);
    EXPECT_EQ(buffer_locksamples(b), nullptr);
    EXPECT_EQ(buffer_edit_end(b, 1), MAX_ERR_NONE);
    float *held = buffer_locksamples(b);
    ASSERT_NE(held, nullptr);

    // A resize waits for the reader; one that never unlocks makes it fail, the samples kept.
    held[0] = 0.75f;
    send(x, "sizeinsamps", {num(1000)});
    EXPECT_EQ(buffer_getframecount(b), 44);
    ASSERT_EQ(textsAt(MAXHOST_ERROR).size(), 1u);
    EXPECT_NE(textsAt(MAXHOST_ERROR)[0].find("never released"), std::string::npos);
    EXPECT_EQ(buffer_edit_begin(b), MAX_ERR_GENERIC);
    EXPECT_EQ(buffer_spinwait(b), 1);
    buffer_unlocksamples(b);
    buffer_unlocksamples(b); // one too many: ignored, the count stays at 0
    EXPECT_EQ(buffer_spinwait(b), 0);
    send(x, "sizeinsamps", {num(1000)});
    EXPECT_EQ(buffer_getframecount(b), 1000);
    EXPECT_EQ(samples(b)[0], 0.75f);

    // Freed under a reader: its memory stays readable, and the stale pointer is refused.
    held = buffer_locksamples(b);
    object_free(x);
    EXPECT_EQ(held[999], 0.0f);
    EXPECT_EQ(buffer_locksamples(b), nullptr);
    EXPECT_EQ(buffer_getframecount(b), 0);
    EXPECT_EQ(buffer_getchannelcount(b), 0);
    EXPECT_EQ(buffer_setdirty(b), MAX_ERR_INVALID_PTR);
    t_buffer_info info;
    EXPECT_EQ(buffer_getinfo(b, &info), MAX_ERR_INVALID_PTR);
}

TEST_F(BufferInterface, AnOwnerFreedBeforeItsReferenceHearsNothing) {
    auto *owner = static_cast<Reader *>(object_alloc(readerClass));
    owner->heard = &heard;
    t_buffer_ref *ref = buffer_ref_new(&owner->ob, gensym("orphan"));
    owner->ref = nullptr; // the owner forgets to free its reference
    object_free(owner);
    t_object *x = buffer({sym("orphan")});
    EXPECT_EQ(buffer_ref_getobject(ref), x);
    object_free(x);
    object_free(ref);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(buffer_ref_getobject(ref), nullptr); // a freed reference is refused too
}

TEST_F(BufferInterface, ANewBufferTakesTheAudioSampleRate) {
    ASSERT_EQ(maxhost_dsp_start(48000, 64), MAX_ERR_NONE);
    t_object *x = buffer({sym("rated"), num(1000)});
    maxhost_dsp_stop();
    t_buffer_obj *b = reinterpret_cast<t_buffer_obj *>(x);
    EXPECT_EQ(buffer_getsamplerate(b), 48000);
    EXPECT_EQ(buffer_getframecount(b), 48000);
    object_free(x);
}
