// Audio on and off (the embedding interface's maxhost_dsp_*, canvas_start_dsp and the sys_get*
// queries), and the runner that computes one vector of the compiled chain: a plain loop over
// the items, then the watched outlets and the vector hooks. Nothing is allocated per vector;
// the chain is rebuilt, between vectors, only when the signal graph changed.
#include "dsp/audio_state.h"

#include "dsp/chain_graph.h"
#include "dsp/chain_record.h"
#include "dsp/dsp64_object.h"
#include "dsp/signal_graph.h"
#include "dsp/signal_probes.h"
#include "objects/object_model.h"
#include "time/scheduler_internal.h"

#include "maxhost/host.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

namespace maxhost {

namespace {

constexpr double kMinSampleRate = 1.;
constexpr double kMaxSampleRate = 768000.;
constexpr long kMaxVectorSize = 4096;

struct AudioState {
    bool on = false;
    double sampleRate = 44100.;
    long vectorSize = 64;
    std::unique_ptr<ChainRecord> chain;
    t_object *dsp64 = nullptr;
    long vectors = 0;
    long epoch = 0; // counts starts and stops, for the scheduler
    double startMs = 0.;
    // vectorStartMs(vectors), kept as vectors counts on: the scheduler asks for it before every
    // vector, and the division is then done once per vector, off the scheduler's path.
    double nextStartMs = 0.;
    bool inVector = false;
    // A start or stop asked for while a vector runs.
    enum class Request { None, Start, Stop } request = Request::None;
    double requestedRate = 0.;
    long requestedSize = 0;
    std::vector<std::pair<maxhost_vector_fn, void *>> vectorHooks;
    std::vector<std::pair<maxhost_dsp_state_fn, void *>> stateHooks;
};

AudioState &audio() {
    static auto *a = new AudioState; // never destroyed: objects may ask at exit
    return *a;
}

thread_local bool inPerform MAXHOST_FAST_TLS = false;
// Said once per start of audio, however often it happens.
bool toldOfChangeInVector = false;

// Denormals flushed to zero in the processor for the vectors, as the platform's audio thread
// runs; the main thread's own setting is put back before any other code runs. Changing the
// control register is the largest part of a light vector's own cost, so while the scheduler
// holds the mode (VectorClock::holdFloatMode), vectors with nothing run between them change it
// once: the mode is put back only when an event, the queue, a hook or the caller comes next.
class VectorFloatMode {
public:
    void enter() {
#if defined(__SSE__) || defined(__x86_64__)
        if (set_)
            return;
        saved_ = _mm_getcsr();
        _mm_setcsr(saved_ | 0x8040);
        set_ = true;
#endif
    }
    void leave() {
#if defined(__SSE__) || defined(__x86_64__)
        if (!set_)
            return;
        _mm_setcsr(saved_);
        set_ = false;
#endif
    }
    void hold(bool on) {
        held_ = on;
        if (!on)
            leave();
    }
    bool held() const {
        return held_;
    }

private:
    unsigned int saved_ = 0;
    bool set_ = false;
    bool held_ = false;
};

VectorFloatMode floatMode;

bool settingsAllowed(double sampleRate, long vectorSize) {
    bool ok = true;
    if (!(sampleRate >= kMinSampleRate && sampleRate <= kMaxSampleRate)) {
        error("dsp: sample rate %g refused: from 1 to 768000 Hz is allowed", sampleRate);
        ok = false;
    }
    if (vectorSize < 1 || vectorSize > kMaxVectorSize || (vectorSize & (vectorSize - 1)) != 0) {
        error("dsp: vector size %ld refused: a power of two from 1 to 4096 is allowed", vectorSize);
        ok = false;
    }
    return ok;
}

void sendDspState(long on) {
    static t_symbol *symDspState = gensym("dspstate");
    if (!someSignalObjectClassHas(symDspState))
        return; // a graph of 100 000 boxes is not read for nothing
    // Objects may be freed by another's dspstate method: once one was, each is looked for
    // again first. The method is found through the class the record keeps, so an object
    // without one (most) is not read at all.
    const std::vector<SignalObjectRecord *> records = signalObjectsInOrder();
    std::vector<t_object *> objects;
    objects.reserve(records.size());
    for (SignalObjectRecord *r : records)
        objects.push_back(&r->x->z_ob);
    const unsigned long removed = signalObjectsRemoved();
    for (size_t i = 0; i < objects.size(); ++i) {
        const SignalObjectRecord *r =
            signalObjectsRemoved() == removed ? records[i] : signalObjectOf(objects[i]);
        if (!r)
            continue;
        if (const MethodEntry *m = r->cls->c_data->methods.find(symDspState))
            reinterpret_cast<void (*)(t_object *, long)>(m->fn)(objects[i], on);
    }
}

void tellStateHooks(long on) {
    AudioState &a = audio();
    const auto hooks = a.stateHooks; // a hook may take itself off
    for (const auto &h : hooks)
        h.first(h.second, on, a.sampleRate, a.vectorSize);
}

void rebuildChain() {
    AudioState &a = audio();
    takeSignalGraphChange();
    a.chain.reset();
    try {
        a.chain = compileChain(a.dsp64, a.vectorSize, a.sampleRate);
    } catch (const std::bad_alloc &) {
        a.chain.reset();
        error("dsp: out of memory compiling the signal chain; audio runs with no objects");
    }
}

void stopNow() {
    AudioState &a = audio();
    if (!a.on)
        return;
    a.on = false;
    ++a.epoch;
    a.chain.reset();
    sendDspState(0);
    tellStateHooks(0);
    if (a.dsp64) {
        object_free(a.dsp64);
        a.dsp64 = nullptr;
    }
}

t_max_err startNow(double sampleRate, long vectorSize) {
    AudioState &a = audio();
    if (!settingsAllowed(sampleRate, vectorSize))
        return MAX_ERR_GENERIC;
    // Started again as it runs: nothing changes (no restart, no reset of the objects' state).
    if (a.on && sampleRate == a.sampleRate && vectorSize == a.vectorSize)
        return MAX_ERR_NONE;
    stopNow();
    forgetChainReports();
    toldOfChangeInVector = false;
    a.dsp64 = newDsp64Object();
    if (!a.dsp64) {
        error("dsp: out of memory; audio stays off");
        return MAX_ERR_OUT_OF_MEM;
    }
    a.sampleRate = sampleRate;
    a.vectorSize = vectorSize;
    a.on = true;
    ++a.epoch;
    a.vectors = 0;
    static const VectorClock clock{&a.on,
                                   &a.nextStartMs,
                                   &a.epoch,
                                   computeVector,
                                   [](bool hold) { floatMode.hold(hold); },
                                   [] { floatMode.leave(); }};
    setVectorClock(&clock);
    a.startMs = logicalNow();
    a.nextStartMs = vectorStartMs(0);
    rebuildChain();
    sendDspState(1);
    tellStateHooks(1);
    return MAX_ERR_NONE;
}

void runItems(const ChainRecord &chain, t_object *dsp64) {
    const long frames = chain.vectorSize;
    // A graph the compiles could not settle is not a change made during this vector.
    const bool changedBefore = signalGraphChanged;
    // An object may have written into the zeros it was given: they are zeros again.
    std::memset(chain.zero, 0, sizeof(double) * static_cast<size_t>(frames));
    for (const ChainItem &it : chain.items) {
        it.fn(it.x, dsp64, it.ins, it.numins, it.outs, it.numouts, frames, it.flags, it.userparam);
        if (signalGraphChanged && !changedBefore) {
            if (!toldOfChangeInVector)
                error("dsp: a perform routine changed the signal graph (an object freed or set "
                      "up): the rest of that vector's chain is not run");
            toldOfChangeInVector = true;
            return;
        }
    }
}

} // namespace

bool audioIsOn() {
    return audio().on;
}
double audioSampleRate() {
    return audio().sampleRate;
}
long audioVectorSize() {
    return audio().vectorSize;
}
double vectorStartMs(long index) {
    const AudioState &a = audio();
    return a.startMs +
           static_cast<double>(index) * static_cast<double>(a.vectorSize) * 1000. / a.sampleRate;
}
long vectorsComputed() {
    return audio().vectors;
}

void computeVector() {
    AudioState &a = audio();
    if (!a.on)
        return;
    // A compile may change the graph again (an mc. wrapper adapting its copies): compiled
    // until it holds, a few times at most.
    for (int i = 0; i < 4 && takeSignalGraphChange(); ++i) {
        floatMode.leave(); // the dsp64 methods run in the main thread's mode
        rebuildChain();
    }
    // The start of the vector after this one, worked out now so that its division is done
    // while the chain runs, not waited for by the scheduler right after.
    const double followingStart = vectorStartMs(a.vectors + 1);
    a.inVector = true;
    {
        // The vector's code plays the audio thread, which with the scheduler in audio
        // interrupt is the scheduler's thread too.
        ThreadRoleScope role(ThreadRole::Timer);
        if (a.chain) {
            floatMode.enter();
            inPerform = true;
            runItems(*a.chain, a.dsp64);
            inPerform = false;
        }
        // Kept only when nothing but the scheduler's own bookkeeping follows.
        if (!floatMode.held() || (a.chain && !a.chain->feeds.empty()) || !a.vectorHooks.empty() ||
            a.request != AudioState::Request::None)
            floatMode.leave();
        if (a.chain && !a.chain->feeds.empty()) {
            beginFeedingWatches();
            for (const WatchFeed &f : a.chain->feeds)
                f.watch->feed(f.samples, a.vectorSize);
            endFeedingWatches();
        }
        for (size_t i = 0; i < a.vectorHooks.size(); ++i)
            a.vectorHooks[i].first(a.vectorHooks[i].second, a.vectorSize);
    }
    ++a.vectors;
    a.nextStartMs = followingStart;
    a.inVector = false;
    const auto request = a.request;
    a.request = AudioState::Request::None;
    if (request == AudioState::Request::Stop)
        stopNow();
    else if (request == AudioState::Request::Start)
        startNow(a.requestedRate, a.requestedSize);
}

} // namespace maxhost

using maxhost::audio;

extern "C" {

t_max_err maxhost_dsp_start(double samplerate, long vectorsize) {
    maxhost::AudioState &a = audio();
    if (a.inVector) {
        if (!maxhost::settingsAllowed(samplerate, vectorsize))
            return MAX_ERR_GENERIC;
        a.request = maxhost::AudioState::Request::Start;
        a.requestedRate = samplerate;
        a.requestedSize = vectorsize;
        return MAX_ERR_NONE;
    }
    return maxhost::startNow(samplerate, vectorsize);
}

void maxhost_dsp_stop(void) {
    maxhost::AudioState &a = audio();
    if (a.inVector) {
        a.request = maxhost::AudioState::Request::Stop;
        return;
    }
    maxhost::stopNow();
}

long maxhost_dsp_is_on(void) {
    return audio().on ? 1 : 0;
}
double maxhost_dsp_samplerate(void) {
    return audio().sampleRate;
}
long maxhost_dsp_vectorsize(void) {
    return audio().vectorSize;
}
long maxhost_dsp_vector_index(void) {
    return audio().vectors;
}

t_max_err maxhost_dsp_run_vectors(long count) {
    if (!audio().on)
        return MAX_ERR_GENERIC;
    // Nothing runs between these vectors: they keep their float mode from one to the next,
    // and the caller gets its own back however the loop ends.
    struct Hold {
        Hold() { maxhost::floatMode.hold(true); }
        ~Hold() { maxhost::floatMode.hold(false); }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
    } hold;
    for (long i = 0; i < count && audio().on; ++i)
        maxhost::computeVector();
    return MAX_ERR_NONE;
}

long maxhost_dsp_chain_length(void) {
    const maxhost::AudioState &a = audio();
    return a.on && a.chain ? static_cast<long>(a.chain->items.size()) : 0;
}

void maxhost_add_vector_hook(maxhost_vector_fn fn, void *ctx) {
    if (fn)
        audio().vectorHooks.push_back({fn, ctx});
}

void maxhost_remove_vector_hook(maxhost_vector_fn fn, void *ctx) {
    auto &hooks = audio().vectorHooks;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), std::make_pair(fn, ctx)), hooks.end());
}

void maxhost_add_dsp_state_hook(maxhost_dsp_state_fn fn, void *ctx) {
    if (fn)
        audio().stateHooks.push_back({fn, ctx});
}

void maxhost_remove_dsp_state_hook(maxhost_dsp_state_fn fn, void *ctx) {
    auto &hooks = audio().stateHooks;
    hooks.erase(std::remove(hooks.begin(), hooks.end(), std::make_pair(fn, ctx)), hooks.end());
}

int sys_getmaxblksize(void) {
    return static_cast<int>(audio().vectorSize);
}
int sys_getblksize(void) {
    return static_cast<int>(audio().vectorSize);
}
float sys_getsr(void) {
    return static_cast<float>(audio().sampleRate);
}
int sys_optimize(void) {
    return 0;
}
int sys_altivec(void) {
    return 0;
}
int sys_getdspstate(void) {
    return audio().on ? 1 : 0;
}
int sys_getdspobjdspstate(t_object *o) {
    const maxhost::AudioState &a = audio();
    const maxhost::SignalObjectRecord *r = a.on && a.chain ? maxhost::signalObjectOf(o) : nullptr;
    return r && r->chain == a.chain->id ? 1 : 0;
}

void canvas_start_dsp(void) {
    maxhost_dsp_start(audio().sampleRate, audio().vectorSize);
}
void canvas_stop_dsp(void) {
    maxhost_dsp_stop();
}

short systhread_isaudiothread(void) {
    return maxhost::inPerform ? 1 : 0;
}

} // extern "C"
