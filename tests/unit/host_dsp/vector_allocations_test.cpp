// Once audio runs, computing a vector allocates nothing: a chain with fan-in, a probe and a
// tap runs a thousand vectors while every operator new and host block of the process is
// counted.
#include "replaced_operator_new.h"
#include "signal_test_classes.h"

#include <gtest/gtest.h>

using namespace dsptest;

TEST(VectorAllocations, NonePerVectorOnceAudioRuns) {
    logPerforms() = false;
    TestSig *a = makeSig("a", 0, 1, 1.), *b = makeSig("b", 0, 1, 2.), *c = makeSig("c", 2, 1);
    maxhost_connect(obj(a), 0, obj(c), 0);
    maxhost_connect(obj(b), 0, obj(c), 0);
    maxhost_probe_outlet(obj(c), 0, 100);
    long tapped = 0;
    maxhost_tap_outlet(
        obj(c), 0, +[](void *ctx, const double *, long n) { *static_cast<long *>(ctx) += n; },
        &tapped);
    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    maxhost_dsp_run_vectors(1); // the chain is compiled by now
    const long before = replaced_new::AllocationCount();
    const long hostBefore = maxhost_allocation_count();
    maxhost_dsp_run_vectors(1000);
    EXPECT_EQ(replaced_new::AllocationCount() - before, 0);
    EXPECT_EQ(maxhost_allocation_count() - hostBefore, 0);
    EXPECT_EQ(tapped, 1001 * 64);
    maxhost_dsp_stop();
    object_free(a);
    object_free(b);
    object_free(c);
}

// Messages sent between vectors (maxhost_send, into the left inlet and into a proxy inlet) and
// time passing with audio on (maxhost_advance) allocate nothing either.
TEST(VectorAllocations, NoneForMessagesBetweenVectors) {
    logPerforms() = false;
    TestSig *x = makeSig("x", 2, 1);
    ASSERT_EQ(maxhost_dsp_start(44100, 64), MAX_ERR_NONE);
    maxhost_advance(10.);
    t_atom value;
    atom_setfloat(&value, 0.5);
    maxhost_send(obj(x), 0, gensym("float"), 1, &value);
    maxhost_send(obj(x), 1, gensym("float"), 1, &value);
    const long before = replaced_new::AllocationCount();
    const long hostBefore = maxhost_allocation_count();
    for (int i = 0; i < 1000; ++i) {
        atom_setfloat(&value, i);
        maxhost_send(obj(x), i % 2, gensym("float"), 1, &value);
        maxhost_advance(1.);
    }
    EXPECT_EQ(replaced_new::AllocationCount() - before, 0);
    EXPECT_EQ(maxhost_allocation_count() - hostBefore, 0);
    EXPECT_EQ(x->lastFloat, 999.);
    EXPECT_EQ(x->lastFloatInlet, 1);
    maxhost_dsp_stop();
    object_free(x);
}
