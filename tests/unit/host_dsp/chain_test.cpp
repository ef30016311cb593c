// The signal chain as the compiler builds it: order, fan-in sums and zeros, loops refused,
// flags, in-place vectors, objects left out, graph changes while audio runs, channel counts.
#include "host_capture.h"
#include "signal_test_classes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

using namespace dsptest;

namespace {

// Builds small graphs of test signal objects, runs them a vector at a time through the host's own
// calls, and compares what the objects recorded and what probes read with values worked out by
// hand. A test makes boxes with sig, joins them with connect, starts audio, then looks at samples,
// the perform log or captured messages. A test object puts out the sum of its inputs plus its own
// value, so one number shows which inputs reached it. The perform log is shared between tests, so
// TearDown clears it after audio has stopped and the objects are freed.
class Chain : public HostCapture {
protected:
    // Owns the objects it lists: TearDown frees what is still here. An object freed during a test
    // must leave the list first or never enter it, or it would be freed twice.
    std::vector<TestSig *> made;
    void TearDown() override {
        // Audio stops first, so the frees below do not change the graph of a running chain.
        maxhost_dsp_stop();
        for (TestSig *x : made)
            if (x)
                object_free(x);
        performLog().clear();
        HostCapture::TearDown();
    }
    TestSig *sig(const char *name, long inlets, long outlets, double value = 0., short flags = 0,
                 long mc = 0, t_class *c = nullptr) {
        TestSig *x = makeSig(name, inlets, outlets, value, flags, mc, c);
        made.push_back(x);
        return x;
    }
    // x must be in made, since erasing the end iterator is undefined. The entry goes before the
    // object, so TearDown never meets the stale pointer.
    void freeSig(TestSig *x) {
        made.erase(std::find(made.begin(), made.end(), x));
        object_free(x);
    }
    void connect(TestSig *a, long outlet, TestSig *b, long inlet) {
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // goes on.
        ASSERT_EQ(maxhost_connect(obj(a), outlet, obj(b), inlet), MAX_ERR_NONE);
    }
    // The last sample of outlet 0 of x after one more vector.
    double sampleAfterVector(TestSig *x, long outlet = 0) {
        // The probe is added on the first call and kept for later ones. Each call also runs a
        // whole vector, which counts in performCalls and sampleCount.
        if (maxhost_probe_size(obj(x), outlet) == 0)
            maxhost_probe_outlet(obj(x), outlet, 1);
        maxhost_dsp_run_vectors(1);
        // If the read leaves s untouched it stays NaN, which is unequal to every number, so a
        // missing sample cannot pass for a zero in an EXPECT_EQ.
        double s = std::numeric_limits<double>::quiet_NaN();
        maxhost_probe_read(obj(x), outlet, 1, &s);
        return s;
    }
    // The log gathers entries over all vectors run, so callers run just one vector before asking
    // for the order. Names are looked up now, so the logged objects must still be alive.
    std::vector<std::string> performOrder() const {
        std::vector<std::string> names;
        for (TestSig *x : performLog())
            names.push_back(maxhost_boxname(obj(x)));
        return names;
    }
    bool posted(const std::string &part) const {
        for (const std::string &t : allTexts())
            if (t.find(part) != std::string::npos)
                return true;
        return false;
    }
};

using Names = std::vector<std::string>;

// Creation order is c, lone, b, a, while the cords demand a before b before c. Only lone and a
// have no inputs to wait for, and lone was made first, which gives lone, a, b, c.
TEST_F(Chain, EachObjectRunsAfterEveryObjectThatFeedsIt) {
    // Made in the reverse of the signal flow, with an independent box between.
    TestSig *c = sig("c", 2, 1), *lone = sig("lone", 0, 1), *b = sig("b", 1, 1),
            *a = sig("a", 0, 1);
    connect(a, 0, b, 0);
    connect(b, 0, c, 0);
    connect(a, 0, c, 1);
    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    maxhost_dsp_run_vectors(1);
    // Objects that do not feed each other keep the order they were made in.
    EXPECT_EQ(performOrder(), (Names{"lone", "a", "b", "c"}));
    (void)lone;
}

TEST_F(Chain, PutFirstAndPutLastMoveObjectsAmongThoseThatDoNotFeedEachOther) {
    sig("plain", 0, 1);
    sig("last", 0, 1, 0., Z_PUT_LAST);
    sig("first", 0, 1, 0., Z_PUT_FIRST);
    // This box must be missing from the order below, not just moved within it.
    sig("skipped", 0, 1, 0., Z_DONT_ADD);
    maxhost_dsp_start(44100, 64);
    maxhost_dsp_run_vectors(1);
    EXPECT_EQ(performOrder(), (Names{"first", "plain", "last"}));
}

TEST_F(Chain, AnInletFedBySeveralCordsGetsTheirSumAndOneFedByNoneGetsZeros) {
    TestSig *one = sig("one", 0, 1, 1.), *two = sig("two", 0, 1, 2.), *four = sig("four", 0, 1, 4.);
    TestSig *sum = sig("sum", 2, 1);
    connect(one, 0, sum, 0);
    connect(two, 0, sum, 0);
    connect(four, 0, sum, 0);
    maxhost_dsp_start(44100, 64);
    EXPECT_EQ(sampleAfterVector(sum), 7.);
    // count holds the inlets first and then the outlets, and tells whether something is connected,
    // not how many cords: three cords into inlet 0 still give 1. An object without inlets, like
    // one, has its outlet at index 0.
    EXPECT_EQ(sum->count[0], 1);
    EXPECT_EQ(sum->count[1], 0); // the right inlet: nothing connected
    EXPECT_EQ(sum->count[2], 0); // the outlet: nothing connected
    EXPECT_EQ(one->count[0], 1);
    EXPECT_EQ(sum->numins, 2);
}

// With three cords, 1e16 + 1 rounds back to 1e16 and taking 1e16 away leaves 0, whereas adding the
// 1 last would give 1. An exact comparison therefore catches any regrouping of the additions.
TEST_F(Chain, AFanInSumAddsTheCordsOneAfterTheOtherInTheOrderTheyCame) {
    // Values whose double sum depends on the order of the additions; every count of cords
    // from 2 to 10 (the sum is done a few inputs a pass, with a remainder).
    const double values[] = {1e16, 1., -1e16, 1., 3e-7, 1e16, 1., 1., -1e16, 0.5};
    for (int cords = 2; cords <= 10; ++cords) {
        SCOPED_TRACE(cords);
        TestSig *sum = sig("sum", 1, 1);
        double expected = 0.;
        for (int k = 0; k < cords; ++k) {
            connect(sig("in", 0, 1, values[k]), 0, sum, 0);
            expected = k == 0 ? values[k] : expected + values[k];
        }
        maxhost_dsp_start(44100, 64);
        EXPECT_EQ(sampleAfterVector(sum), expected);
        maxhost_dsp_stop();
        // Each freeSig removes its own entry, so the loop ends with made empty and the next count
        // of cords starts from an empty graph.
        while (!made.empty())
            freeSig(made.back());
    }
}

TEST_F(Chain, ZerosStayZerosWhenAnObjectWritesIntoThem) {
    // The vector of an unfed inlet is shared; one object writing into it must not reach the next.
    TestSig *a = sig("a", 1, 1), *b = sig("b", 1, 1);
    maxhost_dsp_start(44100, 8);
    maxhost_dsp_run_vectors(1);
    a->ins[0][3] = 99.;
    EXPECT_EQ(sampleAfterVector(b), 0.);
}

TEST_F(Chain, ALoopWithNoDelayIsRefusedNamingItsBoxesAndTheRestRuns) {
    TestSig *a = sig("loop_a", 1, 1), *b = sig("loop_b", 1, 1), *after = sig("after", 1, 1, 5.);
    TestSig *self = sig("self", 1, 1), *free = sig("free", 0, 1, 3.);
    connect(a, 0, b, 0);
    connect(b, 0, a, 0);
    connect(b, 0, after, 0);
    // The shortest loop, a box feeding itself, is reported as a loop of its own.
    connect(self, 0, self, 0);
    maxhost_dsp_start(44100, 64);
    EXPECT_TRUE(posted("signal loop with no delay in it through loop_a, loop_b"));
    EXPECT_TRUE(posted("through self"));
    EXPECT_EQ(sampleAfterVector(after), 5.); // fed zeros by the refused loop
    EXPECT_EQ(sampleAfterVector(free), 3.);
    EXPECT_EQ(a->performCalls, 0);
    EXPECT_EQ(self->performCalls, 0);
    // Boxes in a refused loop report their DSP as off although audio runs; a box that the loop
    // merely feeds stays on.
    EXPECT_EQ(sys_getdspobjdspstate(obj(a)), 0);
    EXPECT_EQ(sys_getdspobjdspstate(obj(after)), 1);
}

TEST_F(Chain, OutputsShareTheMemoryOfTheirInputUnlessTheObjectSaysNoInPlace) {
    TestSig *src = sig("src", 0, 1, 1.);
    TestSig *inplace = sig("inplace", 1, 1), *noinplace = sig("noinplace", 1, 1, 0., Z_NO_INPLACE);
    TestSig *end = sig("end", 1, 1);
    connect(src, 0, inplace, 0);
    connect(inplace, 0, noinplace, 0);
    connect(noinplace, 0, end, 0);
    maxhost_dsp_start(44100, 64);
    EXPECT_EQ(sampleAfterVector(end), 1.);
    // The pointers are those the object was given for its perform routine. No other box reads the
    // vector src wrote, so inplace can write its output over it.
    EXPECT_EQ(inplace->ins[0], inplace->outs[0]);
    EXPECT_NE(noinplace->ins[0], noinplace->outs[0]);
}

TEST_F(Chain, AVectorReadByTwoObjectsIsNotOverwrittenInPlace) {
    TestSig *src = sig("src", 0, 1, 1.);
    TestSig *left = sig("left", 1, 1, 10.), *right = sig("right", 1, 1, 100.);
    TestSig *end = sig("end", 2, 1);
    connect(src, 0, left, 0);
    connect(src, 0, right, 0);
    connect(left, 0, end, 0);
    connect(right, 0, end, 1);
    maxhost_dsp_start(44100, 64);
    // left gives 1 + 10 = 11 and right gives 1 + 100 = 101. Had left written over src's vector,
    // right would have read 11 and the total would be 122.
    EXPECT_EQ(sampleAfterVector(end), 112.);
    EXPECT_NE(left->ins[0], left->outs[0]);   // src's vector is still to be read by right
    EXPECT_EQ(right->ins[0], right->outs[0]); // right is its last reader
}

// Audio is started once; each edit takes effect at the next vector without another start. The sums
// follow the cords: 0, then 2, 2 + 3 = 5, 3 without src, and 0 once more is freed along with its
// cord.
TEST_F(Chain, AChangeOfTheGraphWhileAudioRunsRebuildsTheChainBeforeTheNextVector) {
    TestSig *src = sig("src", 0, 1, 2.), *dst = sig("dst", 1, 1);
    maxhost_dsp_start(44100, 64);
    EXPECT_EQ(sampleAfterVector(dst), 0.);
    connect(src, 0, dst, 0);
    EXPECT_EQ(sampleAfterVector(dst), 2.);
    TestSig *more = sig("more", 0, 1, 3.);
    connect(more, 0, dst, 0);
    EXPECT_EQ(sampleAfterVector(dst), 5.);
    ASSERT_EQ(maxhost_disconnect(obj(src), 0, obj(dst), 0), MAX_ERR_NONE);
    EXPECT_EQ(sampleAfterVector(dst), 3.);
    freeSig(more); // freed while audio is on
    EXPECT_EQ(sampleAfterVector(dst), 0.);
}

TEST_F(Chain, ANewVectorSizeRecompilesAndPerformRoutinesSeeIt) {
    TestSig *src = sig("src", 0, 1, 0.);
    src->ramp = true;
    maxhost_dsp_start(44100, 64);
    maxhost_dsp_run_vectors(2);
    EXPECT_EQ(src->sampleCount, 128);
    // Started again without a stop between. The object keeps its count across the recompile: 2 *
    // 64 = 128 samples, then 16 more make 144.
    maxhost_dsp_start(48000, 16);
    EXPECT_EQ(sys_getblksize(), 16);
    EXPECT_EQ(sys_getsr(), 48000.f);
    maxhost_dsp_run_vectors(1);
    EXPECT_EQ(src->sampleCount, 144);
}

TEST_F(Chain, SampleRatesAndVectorSizesOutsideWhatIsAllowedAreRefused) {
    struct Case {
        double rate;
        long size;
        bool allowed;
    };
    // Both ends of each range are tried along with values just outside. 48 lies within the range
    // but is no power of two, and NaN is neither below 1 nor above 768000, so a check for being
    // outside the limits would miss it.
    const Case cases[] = {
        {1, 1, true},        {768000, 4096, true},     {44100, 64, true},  {0.5, 64, false},
        {768001, 64, false}, {44100, 0, false},        {44100, 48, false}, {44100, 8192, false},
        {-44100, 64, false}, {std::nan(""), 64, false}};
    sig("src", 0, 1);
    for (const Case &c : cases) {
        // Cleared for each case, so that a message from an earlier refusal cannot satisfy the
        // check below.
        lines.clear();
        const t_max_err err = maxhost_dsp_start(c.rate, c.size);
        EXPECT_EQ(err == MAX_ERR_NONE, c.allowed) << c.rate << " " << c.size;
        if (!c.allowed) {
            EXPECT_TRUE(posted("from 1 to 768000 Hz is allowed") ||
                        posted("a power of two from 1 to 4096 is allowed"))
                << c.rate << " " << c.size;
        }
        maxhost_dsp_stop();
    }
}

TEST_F(Chain, AnObjectWithOnlyA32BitDspMethodIsLeftOutWithAnErrorNamingItsBox) {
    TestSig *old = sig("old", 1, 1, 0., 0, 0, testSig32Class());
    TestSig *src = sig("src", 0, 1, 2.), *end = sig("end", 1, 1);
    connect(src, 0, old, 0);
    connect(old, 0, end, 0);
    maxhost_dsp_start(44100, 64);
    bool named = false;
    // Object, level and text must match on the same line; posted would find the text but not tell
    // which box it was about.
    for (const CapturedLine &l : lines)
        named = named || (l.object == obj(old) && l.level == MAXHOST_ERROR &&
                          l.text.find("32-bit") != std::string::npos);
    EXPECT_TRUE(named);
    // The box left out does not pass its input through: end gets zeros, not the 2 from src.
    EXPECT_EQ(sampleAfterVector(end), 0.);
    lines.clear();
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    dsp_add(nullptr, 0);
#pragma GCC diagnostic pop
    EXPECT_TRUE(posted("dsp_add: the 32-bit signal chain"));
}

TEST_F(Chain, ADsp64ThatAddsNothingOrANullRoutineGivesZerosAndAudioGoesOn) {
    TestSig *src = sig("src", 0, 1, 1.);
    TestSig *nothing = sig("nothing", 1, 1, 7.), *null = sig("null", 1, 1, 7.);
    TestSig *twice = sig("twice", 0, 1, 1.);
    nothing->addMode = kAddNothing;
    null->addMode = kAddNull;
    twice->addMode = kAddTwo;
    connect(src, 0, nothing, 0);
    connect(src, 0, null, 0);
    maxhost_dsp_start(44100, 64);
    EXPECT_TRUE(posted("dsp_add64: no perform routine given"));
    // Both objects have the value 7, so a 0 here shows that their outlets were zeroed and no
    // routine of theirs wrote to them.
    EXPECT_EQ(sampleAfterVector(nothing), 0.);
    EXPECT_EQ(sampleAfterVector(null), 0.);
    // Two vectors have run, one for each sampleAfterVector call, and the routine was added twice:
    // 2 * 2 = 4.
    EXPECT_EQ(twice->performCalls, 4);
}

TEST_F(Chain, AnObjectFreedByAPerformRoutineEndsThatVectorsChainAndAudioGoesOn) {
    TestSig *killer = sig("killer", 0, 1, 1.);
    // Made with makeSig and kept out of made, because killer frees it and TearDown must not free
    // it again.
    TestSig *victim = makeSig("victim", 1, 1);
    TestSig *end = sig("end", 1, 1);
    connect(killer, 0, victim, 0);
    connect(victim, 0, end, 0);
    connect(killer, 0, end, 0);
    maxhost_dsp_start(44100, 64);
    killer->victim = obj(victim);
    maxhost_dsp_run_vectors(1);
    EXPECT_TRUE(posted("a perform routine changed the signal graph"));
    // end comes after victim in the chain, so it is skipped for the rest of this vector. By the
    // next one the chain is rebuilt with only the cord from killer left, which gives 1.
    EXPECT_EQ(end->performCalls, 0);
    EXPECT_EQ(sampleAfterVector(end), 1.);
}

TEST_F(Chain, NotANumberAndInfinityArePassedOn) {
    TestSig *nan = sig("nan", 0, 1, std::nan("")), *inf = sig("inf", 0, 1, HUGE_VAL);
    TestSig *sum = sig("sum", 1, 1);
    connect(inf, 0, sum, 0);
    maxhost_dsp_start(44100, 64);
    EXPECT_TRUE(std::isnan(sampleAfterVector(nan)));
    EXPECT_TRUE(std::isinf(sampleAfterVector(sum)));
}

TEST_F(Chain, PerformRoutinesRunAsTheAudioThreadAndDsp64MethodsDoNot) {
    TestSig *src = sig("src", 0, 1);
    EXPECT_EQ(sys_getdspstate(), 0);
    maxhost_dsp_start(44100, 64);
    EXPECT_EQ(sys_getdspstate(), 1);
    maxhost_dsp_run_vectors(1);
    EXPECT_TRUE(src->sawAudioThread);
    EXPECT_FALSE(src->sawAudioThreadInDsp64);
    // The audio thread mark holds only while vectors run; the caller does not keep it afterwards.
    EXPECT_EQ(systhread_isaudiothread(), 0);
}

TEST_F(Chain, FloatsToSignalInletsReachTheFloatMethodWithTheInletNumber) {
    TestSig *x = sig("x", 3, 1);
    ASSERT_EQ(maxhost_inlet_count(obj(x)), 3);
    t_atom a;
    atom_setfloat(&a, 0.5);
    maxhost_send(obj(x), 2, gensym("float"), 1, &a);
    EXPECT_EQ(x->lastFloatInlet, 2);
    EXPECT_EQ(x->lastFloat, 0.5);
    // A second send to another inlet shows that the number is set for each message and not left
    // over from the last one.
    maxhost_send(obj(x), 0, gensym("float"), 1, &a);
    EXPECT_EQ(x->lastFloatInlet, 0);
}

TEST_F(Chain, DspResizeChangesTheSignalInletsTheChainSees) {
    TestSig *src = sig("src", 0, 1, 1.), *x = sig("x", 1, 1);
    maxhost_dsp_start(44100, 64);
    maxhost_dsp_run_vectors(1);
    EXPECT_EQ(x->numins, 1);
    dsp_resize(&x->ob, 3);
    // dsp_resize is handed only the ob part, so the test object's own inlet count has to be kept
    // in step by hand.
    x->inlets = 3;
    EXPECT_EQ(x->ob.z_count, 3);
    // Inlet 2 exists only since the resize, and the running chain picks up both the inlet and the
    // cord before the next vector.
    connect(src, 0, x, 2);
    EXPECT_EQ(sampleAfterVector(x), 1.);
    EXPECT_EQ(x->numins, 3);
}

TEST_F(Chain, MultichannelCordsCarryTheChannelsTheirOutletAsksFor) {
    TestSig *mc = sig("mc", 0, 1, 1., 0, 3);
    TestSig *wide = sig("wide", 1, 1, 0., Z_MC_INLETS, 0);
    TestSig *plain = sig("plain", 1, 1);
    connect(mc, 0, wide, 0);
    connect(mc, 0, plain, 0);
    maxhost_dsp_start(44100, 64);
    maxhost_dsp_run_vectors(1);
    // numouts and numins count vectors, not outlets and inlets: one outlet with 3 channels makes
    // 3. wide adds up all three channels of ones to 3, while plain gets a single one.
    EXPECT_EQ(mc->numouts, 3);
    EXPECT_EQ(mc->outChannels[0], 3);
    EXPECT_EQ(wide->numins, 3); // every channel
    EXPECT_EQ(wide->inChannels[0], 3);
    EXPECT_EQ(wide->inputChanged[0], 3);
    EXPECT_EQ(plain->numins, 1); // the first channel only
    EXPECT_EQ(plain->inChannels[0], 1);
    EXPECT_EQ(sampleAfterVector(wide), 3.);
    EXPECT_EQ(sampleAfterVector(plain), 1.);
}

TEST_F(Chain, ProbesKeepTheLastSamplesOldestFirstAndTapsSeeEveryVector) {
    TestSig *src = sig("src", 0, 1);
    src->ramp = true;
    ASSERT_EQ(maxhost_probe_outlet(obj(src), 0, 10), MAX_ERR_NONE);
    EXPECT_NE(maxhost_probe_outlet(obj(src), 1, 10), MAX_ERR_NONE);
    struct Seen {
        long vectors = 0, samples = 0, ended = 0;
    } seen;
    // The tap is called with a null vector when its outlet goes away, which freeSig brings about
    // below; ctx is the Seen it was registered with.
    auto tap = +[](void *ctx, const double *s, long n) {
        auto *k = static_cast<Seen *>(ctx);
        if (!s) {
            ++k->ended;
            return;
        }
        ++k->vectors;
        k->samples += n;
    };
    ASSERT_EQ(maxhost_tap_outlet(obj(src), 0, tap, &seen), MAX_ERR_NONE);
    maxhost_dsp_start(44100, 4);
    double out[10];
    // No vector has run since the start, so there is nothing to read yet.
    EXPECT_EQ(maxhost_probe_read(obj(src), 0, 10, out), 0);
    maxhost_dsp_run_vectors(3);
    // Three vectors of 4 give the ramp 0 to 11. The last ten samples are 2 to 11, hence i + 2, and
    // the last three begin at 9.
    ASSERT_EQ(maxhost_probe_read(obj(src), 0, 10, out), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(out[i], i + 2);
    EXPECT_EQ(maxhost_probe_read(obj(src), 0, 3, out), 3);
    EXPECT_EQ(out[0], 9.);
    EXPECT_EQ(seen.vectors, 3);
    EXPECT_EQ(seen.samples, 12);
    freeSig(src);
    EXPECT_EQ(seen.ended, 1);
}

TEST_F(Chain, DspStateTellsObjectsAndHooksWhenAudioStartsAndStops) {
    struct Seen {
        std::vector<long> states;
        long vectors = 0;
    } seen;
    // Kept in a variable because the same function and context pair is needed to remove the hook,
    // which must happen before seen goes out of scope.
    auto state =
        +[](void *ctx, long on, double, long) { static_cast<Seen *>(ctx)->states.push_back(on); };
    auto vector = +[](void *ctx, long) { ++static_cast<Seen *>(ctx)->vectors; };
    maxhost_add_dsp_state_hook(state, &seen);
    maxhost_add_vector_hook(vector, &seen);
    sig("src", 0, 1);
    maxhost_dsp_start(44100, 64);
    maxhost_dsp_run_vectors(2);
    maxhost_dsp_stop();
    // A stop with audio already off calls no hook, so states holds a single 0.
    maxhost_dsp_stop();
    maxhost_remove_dsp_state_hook(state, &seen);
    maxhost_remove_vector_hook(vector, &seen);
    EXPECT_EQ(seen.states, (std::vector<long>{1, 0}));
    EXPECT_EQ(seen.vectors, 2);
    EXPECT_EQ(maxhost_dsp_run_vectors(1), MAX_ERR_GENERIC);
}

TEST_F(Chain, AHundredThousandSignalObjectsCompileAndRun) {
    // Logging would add an entry for each of the 100001 objects in every vector. The switch is
    // shared between tests, so it is turned back on at the end.
    logPerforms() = false;
    TestSig *prev = sig("first", 0, 1, 1.);
    for (int i = 0; i < 100000; ++i) {
        TestSig *x = makeSig("", 1, 1);
        made.push_back(x);
        connect(prev, 0, x, 0);
        prev = x;
    }
    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    // Only the first box has a value; the others add 0, so its 1 arrives at the far end only if
    // every link ran in order. A compiler that recursed from box to box would go 100000 calls deep
    // here.
    EXPECT_EQ(sampleAfterVector(prev), 1.);
    EXPECT_EQ(maxhost_dsp_chain_length(), 100001);
    logPerforms() = true;
}

} // namespace
