// Tiny signal classes for the chain's unit tests, made with class_new in the test itself.
// "test.sig": N signal inlets, M signal outlets; each output sample is `value` plus the sum of
// every input channel at that sample, plus the running sample count when `ramp` is set. It
// keeps what the chain handed it (count array, vectors, channel counts) and logs each perform
// call in `performLog`. `addMode` makes its dsp64 add nothing, a NULL routine, or two routines.
// "test.sig32" has only a 32-bit "dsp" method.
#pragma once

#include "ext.h"
#include "ext_obex.h"
#include "maxhost/host.h"
#include "vortamax/HostMethod.h"
#include "z_dsp.h"

#include <vector>

namespace dsptest {

enum AddMode { kAddOne = 0, kAddNothing, kAddNull, kAddTwo };

struct TestSig {
    t_pxobject ob;
    long inlets, outlets;
    double value;
    bool ramp;
    long sampleCount;
    int addMode;
    long mcChannels; // > 0: the outlets are multichannel with this many channels
    short count[16];
    double *ins[16], *outs[16];
    long numins, numouts;
    long dsp64Calls, performCalls;
    long lastFloatInlet;
    double lastFloat;
    long inputChanged[4];
    bool sawAudioThread, sawAudioThreadInDsp64;
    bool sawDenormalsFlushed; // at its last perform call
    long inChannels[4], outChannels[4];
    t_object *victim; // freed by the next perform call
};

inline std::vector<TestSig *> &performLog() {
    static std::vector<TestSig *> log;
    return log;
}
inline bool &logPerforms() {
    static bool on = true;
    return on;
}

// Whether the processor flushes denormals as the code asking runs: a denormal read is zero.
inline bool denormalsFlushed() {
    volatile double tiny = 1e-310;
    return tiny * 1.0 == 0.0;
}

inline void testsig_perform64(TestSig *x, t_object *, double **ins, long numins, double **outs,
                              long numouts, long frames, long, void *) {
    ++x->performCalls;
    x->sawAudioThread = systhread_isaudiothread() != 0;
    x->sawDenormalsFlushed = denormalsFlushed();
    if (logPerforms())
        performLog().push_back(x);
    for (long k = 0; k < numins && k < 16; ++k)
        x->ins[k] = ins[k];
    for (long k = 0; k < numouts && k < 16; ++k)
        x->outs[k] = outs[k];
    x->numins = numins;
    x->numouts = numouts;
    for (long i = 0; i < frames; ++i) {
        double s = x->value + (x->ramp ? static_cast<double>(x->sampleCount + i) : 0.);
        for (long k = 0; k < numins; ++k)
            s += ins[k][i];
        for (long j = 0; j < numouts; ++j)
            outs[j][i] = s;
    }
    x->sampleCount += frames;
    if (t_object *v = x->victim) {
        x->victim = nullptr;
        object_free(v);
    }
}

inline void testsig_perform64_obj(t_object *x, t_object *dsp64, double **ins, long numins,
                                  double **outs, long numouts, long frames, long flags, void *u) {
    testsig_perform64(reinterpret_cast<TestSig *>(x), dsp64, ins, numins, outs, numouts, frames,
                      flags, u);
}

inline void testsig_dsp64(TestSig *x, t_object *dsp64, short *count, double, long, long) {
    ++x->dsp64Calls;
    x->sawAudioThreadInDsp64 = systhread_isaudiothread() != 0;
    for (long k = 0; k < x->inlets + x->outlets && k < 16; ++k)
        x->count[k] = count[k];
    for (long k = 0; k < x->inlets && k < 4; ++k)
        x->inChannels[k] =
            (long)object_method(dsp64, gensym("getnuminputchannels"), x, (void *)(t_ptr_int)k);
    for (long k = 0; k < x->outlets && k < 4; ++k)
        x->outChannels[k] =
            (long)object_method(dsp64, gensym("getnumoutputchannels"), x, (void *)(t_ptr_int)k);
    switch (x->addMode) {
    case kAddOne:
        object_method(dsp64, gensym("dsp_add64"), x, vortamax::HostMethod(testsig_perform64), 0,
                      nullptr);
        break;
    case kAddNothing: break;
    case kAddNull: dsp_add64(dsp64, &x->ob.z_ob, nullptr, 0, nullptr); break;
    case kAddTwo:
        dsp_add64(dsp64, &x->ob.z_ob, testsig_perform64_obj, 0, nullptr);
        dsp_add64(dsp64, &x->ob.z_ob, testsig_perform64_obj, 0, nullptr);
        break;
    }
}

inline void testsig_float(TestSig *x, double f) {
    x->lastFloatInlet = proxy_getinlet(&x->ob.z_ob);
    x->lastFloat = f;
}

inline long testsig_multichanneloutputs(TestSig *x, long) {
    return x->mcChannels;
}

inline long testsig_inputchanged(TestSig *x, long index, long count) {
    if (index >= 0 && index < 4)
        x->inputChanged[index] = count;
    return 0;
}

inline void testsig_dsp32(TestSig *, t_signal **) {}

inline void testsig_free(TestSig *x) {
    dsp_free(&x->ob);
}

inline t_class *testSigClass() {
    static t_class *c = [] {
        t_class *k = class_new("test.sig", nullptr, vortamax::HostMethod(testsig_free),
                               sizeof(TestSig), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(testsig_dsp64), "dsp64", A_CANT, 0);
        class_addmethod(k, vortamax::HostMethod(testsig_float), "float", A_FLOAT, 0);
        class_addmethod(k, vortamax::HostMethod(testsig_multichanneloutputs), "multichanneloutputs",
                        A_CANT, 0);
        class_addmethod(k, vortamax::HostMethod(testsig_inputchanged), "inputchanged", A_CANT, 0);
        class_dspinit(k);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

inline t_class *testSig32Class() {
    static t_class *c = [] {
        t_class *k = class_new("test.sig32", nullptr, vortamax::HostMethod(testsig_free),
                               sizeof(TestSig), nullptr, 0);
        class_addmethod(k, vortamax::HostMethod(testsig_dsp32), "dsp", A_CANT, 0);
        class_dspinit(k);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

// A signal object named `name` with that many signal inlets and outlets; flags go in z_misc.
inline TestSig *makeSig(const char *name, long inlets, long outlets, double value = 0.,
                        short flags = 0, long mcChannels = 0, t_class *c = nullptr) {
    auto *x = static_cast<TestSig *>(object_alloc(c ? c : testSigClass()));
    maxhost_set_boxname(&x->ob.z_ob, name);
    x->inlets = inlets;
    x->outlets = outlets;
    x->value = value;
    x->mcChannels = mcChannels;
    dsp_setup(&x->ob, inlets);
    x->ob.z_misc = flags;
    for (long j = 0; j < outlets; ++j)
        outlet_new(x, mcChannels > 0 ? "multichannelsignal" : "signal");
    return x;
}

inline t_object *obj(TestSig *x) {
    return &x->ob.z_ob;
}

} // namespace dsptest
