// Compiling the signal chain: channel counts of every cord (the multichannel protocol), each
// object's dsp64 call, and the vectors the perform routines read and write.
//
// Vectors are planned as Max's compiler does, from a pool with a count of readers each: an
// outlet's vector is read in place by the inlets it feeds, goes back to the pool after its
// last reader ran, and is taken again by a later outlet. An output may share the memory of the
// input at the same place (first input channel and first output channel, and so on) when that
// input's vector is read by this object alone and the object did not ask for Z_NO_INPLACE.
// An inlet fed by several cords reads their sum, computed by a step of the host's just before
// the object; an inlet fed by none reads a vector of zeros. A watched outlet (probe, tap) keeps
// its vector for the whole vector, so it can be read at the end.
#include "dsp/chain_graph.h"
#include "dsp/chain_record.h"
#include "dsp/signal_graph.h"
#include "dsp/signal_probes.h"

#include "objects/object_model.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace maxhost {

namespace {

using Dsp64Method = void (*)(t_object *, t_object *, short *, double, long, long);
using ChannelsMethod = long (*)(t_object *, long);
using InputChangedMethod = long (*)(t_object *, long, long);

// The host's steps, in the form of a perform routine.

// out[i] = ((out[i] + a[i]) + b[i]) + ... for the `n` (1 to 4) inputs from `in`, or the same
// from in[0] when `first`. The sum of an inlet is done four inputs a pass, in the order the
// cords came (so the samples are those of adding one input after the other), with a quarter
// of the loads and stores of one pass per input. The sum's vector is never one of its inputs.
template <int n, bool first>
void addInputs(double *__restrict out, double *const *in, long frames) {
    const double *a = in[0];
    const double *b = n > 1 ? in[1] : nullptr;
    const double *c = n > 2 ? in[2] : nullptr;
    const double *d = n > 3 ? in[3] : nullptr;
    for (long i = 0; i < frames; ++i) {
        double s = first ? a[i] : out[i] + a[i];
        if (n > 1)
            s += b[i];
        if (n > 2)
            s += c[i];
        if (n > 3)
            s += d[i];
        out[i] = s;
    }
}

void sumPerform(t_object *, t_object *, double **ins, long numins, double **outs, long, long frames,
                long, void *) {
    double *out = outs[0];
    // The first input and up to three more, then four at a time, then what is left.
    long k = numins < 4 ? numins : 4;
    switch (k) {
    case 1: addInputs<1, true>(out, ins, frames); break;
    case 2: addInputs<2, true>(out, ins, frames); break;
    case 3: addInputs<3, true>(out, ins, frames); break;
    default: addInputs<4, true>(out, ins, frames); break;
    }
    for (; k + 4 <= numins; k += 4)
        addInputs<4, false>(out, ins + k, frames);
    switch (numins - k) {
    case 1: addInputs<1, false>(out, ins + k, frames); break;
    case 2: addInputs<2, false>(out, ins + k, frames); break;
    case 3: addInputs<3, false>(out, ins + k, frames); break;
    default: break;
    }
}

void zeroPerform(t_object *, t_object *, double **, long, double **outs, long numouts, long frames,
                 long, void *) {
    for (long k = 0; k < numouts; ++k)
        std::memset(outs[k], 0, sizeof(double) * static_cast<size_t>(frames));
}

// What is being compiled, for the dsp64 object's methods.
struct CompileState {
    SignalGraphRecord *graph = nullptr;
    int current = -1; // the node whose dsp64 method runs
    std::vector<PerformRoutine> pending;
};
CompileState *compiling = nullptr;

// Where an item's ins and outs start in the chain's pointer array, which is filled (buffers by
// number, -1 the zeros, turned into vectors) once the plan is whole.
struct ItemPlaces {
    size_t insAt, outsAt;
};

class BufferPlan {
public:
    int take() {
        if (!free_.empty()) {
            const int b = free_.back();
            free_.pop_back();
            return b;
        }
        readers_.push_back(0);
        pinned_.push_back(0);
        return static_cast<int>(readers_.size() - 1);
    }
    void setReaders(int b, long n) { readers_[static_cast<size_t>(b)] = n; }
    long readers(int b) const { return readers_[static_cast<size_t>(b)]; }
    void pin(int b) { pinned_[static_cast<size_t>(b)] = 1; }
    bool pinned(int b) const { return pinned_[static_cast<size_t>(b)] != 0; }
    // One reader done; the vector goes back to the pool after its last.
    void readDone(int b) {
        if (b < 0)
            return;
        if (--readers_[static_cast<size_t>(b)] <= 0)
            release(b);
    }
    void release(int b) {
        if (b >= 0 && !pinned(b))
            free_.push_back(b);
    }
    size_t count() const { return readers_.size(); }

private:
    std::vector<long> readers_;
    std::vector<char> pinned_;
    std::vector<int> free_;
};

long clampChannels(t_object *x, long n, long outlet) {
    if (n >= 1 && n <= MC_MAX_CHANS)
        return n;
    object_error(x,
                 "outlet %ld: \"multichanneloutputs\" answered %ld channels; 1 to %d are "
                 "allowed, %d used",
                 outlet, n, MC_MAX_CHANS, n < 1 ? 1 : MC_MAX_CHANS);
    return n < 1 ? 1 : MC_MAX_CHANS;
}

// Channel counts of node a, whose feeders are counted already: an inlet has as many channels as
// the widest cord into it (one when the object does not take multichannel inlets, or nothing
// feeds it), an outlet as many as the object's "multichanneloutputs" says for a multichannel
// outlet.
void countChannels(SignalGraphRecord &g, int a) {
    static t_symbol *symInputChanged = gensym("inputchanged");
    static t_symbol *symOutputs = gensym("multichanneloutputs");
    SignalNode &n = g.nodes[static_cast<size_t>(a)];
    for (SignalInletInfo &in : n.inlets) {
        in.channels = 1;
        if (n.mcInlets)
            for (const SignalSource *s = g.begin(in); s != g.end(in); ++s)
                in.channels = std::max(in.channels, g.nodes[static_cast<size_t>(s->node)]
                                                        .outlets[static_cast<size_t>(s->outlet)]
                                                        .channels);
    }
    // Through the class the record keeps: no search of the host's tables per object.
    const MethodTable &methods = n.record->cls->c_data->methods;
    const MethodEntry *changedEntry = methods.find(symInputChanged);
    const MethodEntry *outputsEntry = methods.find(symOutputs);
    if (method changed = changedEntry ? changedEntry->fn : nullptr)
        for (size_t k = 0; k < n.inlets.size(); ++k)
            reinterpret_cast<InputChangedMethod>(changed)(n.x, static_cast<long>(k),
                                                          n.inlets[k].channels);
    method outputs = outputsEntry ? outputsEntry->fn : nullptr;
    for (SignalOutletInfo &o : n.outlets)
        o.channels =
            outputs && o.multichannel
                ? clampChannels(n.x, reinterpret_cast<ChannelsMethod>(outputs)(n.x, o.index),
                                o.index)
                : 1;
}

// The buffer of each outlet channel of the nodes compiled so far, node by node, outlet by
// outlet, channel by channel (a node's first at its firstChannel).
size_t outletChannelPlace(const SignalGraphRecord &g, int node, int outlet, long channel) {
    const SignalNode &n = g.nodes[static_cast<size_t>(node)];
    size_t at = n.firstChannel;
    for (int j = 0; j < outlet; ++j)
        at += static_cast<size_t>(n.outlets[static_cast<size_t>(j)].channels);
    return at + static_cast<size_t>(channel);
}

// The outlet channels that inlet channel c of inlet k of node n reads.
template <class F>
void forEachSource(const SignalGraphRecord &g, const SignalNode &n, size_t k, long c, F f) {
    const SignalInletInfo &in = n.inlets[k];
    for (const SignalSource *s = g.begin(in); s != g.end(in); ++s) {
        const long width =
            g.nodes[static_cast<size_t>(s->node)].outlets[static_cast<size_t>(s->outlet)].channels;
        if (n.mcInlets ? c < width : c == 0)
            f(s->node, s->outlet, c);
    }
}

} // namespace

void AlignedFree::operator()(double *p) const {
#ifdef _WIN32
    _aligned_free(p);
#else
    std::free(p);
#endif
}

void addPerformRoutine(t_object *x, t_perfroutine64 fn, long flags, void *userparam) {
    if (!compiling || compiling->current < 0) {
        object_error(x, "dsp_add64: called outside a dsp64 method; nothing added");
        return;
    }
    if (!fn) {
        object_error(x, "dsp_add64: no perform routine given (NULL); nothing added");
        return;
    }
    compiling->pending.push_back({x, fn, flags, userparam});
}

size_t addedRoutineCount() {
    return compiling ? compiling->pending.size() : 0;
}

std::vector<PerformRoutine> takeAddedRoutines(size_t from) {
    std::vector<PerformRoutine> taken;
    if (!compiling || from >= compiling->pending.size())
        return taken;
    auto &pending = compiling->pending;
    taken.assign(pending.begin() + static_cast<long>(from), pending.end());
    pending.resize(from);
    return taken;
}

long inputChannelsOf(t_object *x, long inlet) {
    if (!compiling)
        return 1;
    const int node = nodeOf(x);
    if (node < 0)
        return 1;
    const SignalNode &n = compiling->graph->nodes[static_cast<size_t>(node)];
    if (inlet < 0 || inlet >= static_cast<long>(n.inlets.size()))
        return 1;
    return n.inlets[static_cast<size_t>(inlet)].channels;
}

long outputChannelsOf(t_object *x, long outlet) {
    if (!compiling)
        return 0;
    const int node = nodeOf(x);
    if (node < 0)
        return 0;
    const SignalNode &n = compiling->graph->nodes[static_cast<size_t>(node)];
    for (const SignalOutletInfo &o : n.outlets)
        if (o.index == outlet)
            return o.channels;
    return 0;
}

std::unique_ptr<ChainRecord> compileChain(t_object *dsp64, long vectorSize, double sampleRate) {
    SignalGraphRecord g = buildSignalGraph();
    static unsigned long lastChainId = 0;
    auto chain = std::make_unique<ChainRecord>();
    chain->vectorSize = vectorSize;
    chain->id = ++lastChainId;
    std::vector<int> outletBuffer; // per outlet channel of the nodes compiled so far

    BufferPlan plan;
    std::vector<ItemPlaces> places; // one per item of chain->items
    auto addItem = [&](const ChainItem &item, size_t insAt, size_t outsAt) {
        chain->items.push_back(item);
        places.push_back({insAt, outsAt});
    };
    std::vector<int> pointerBuffers; // buffer numbers, in the order of the pointer array
    std::vector<std::pair<SignalWatch *, int>> watched;
    CompileState state;
    state.graph = &g;
    compiling = &state;
    struct Reset {
        ~Reset() { compiling = nullptr; }
    } reset;

    std::vector<short> count;
    std::vector<int> inputs, outputs;
    std::vector<char> direct; // whether inputs[i] is read by this object only through its inlet
    std::vector<int> sources;
    std::vector<char> handedOn;
    for (int a : g.order) {
        countChannels(g, a);
        SignalNode &n = g.nodes[static_cast<size_t>(a)];
        n.firstChannel = outletBuffer.size();
        for (const SignalOutletInfo &o : n.outlets)
            outletBuffer.insert(outletBuffer.end(), static_cast<size_t>(o.channels), -1);
        // The dsp64 call, with which inlets and outlets have cords.
        count.assign(n.inlets.size() + n.outlets.size(), 0);
        for (size_t k = 0; k < n.inlets.size(); ++k)
            count[k] = n.inlets[k].count > 0 ? 1 : 0;
        for (size_t j = 0; j < n.outlets.size(); ++j)
            count[n.inlets.size() + j] = n.outlets[j].plainReads + n.outlets[j].mcReads > 0 ? 1 : 0;
        state.current = a;
        state.pending.clear();
        reinterpret_cast<Dsp64Method>(n.dsp64)(n.x, dsp64, count.data(), sampleRate, vectorSize, 0);
        state.current = -1;
        n.record->chain = chain->id;

        // The vectors of the inputs: an outlet's own, a sum of several, or the zeros.
        inputs.clear();
        direct.clear();
        for (size_t k = 0; k < n.inlets.size(); ++k)
            for (long c = 0; c < n.inlets[k].channels; ++c) {
                sources.clear();
                forEachSource(g, n, k, c, [&](int node, int outlet, long ch) {
                    sources.push_back(outletBuffer[outletChannelPlace(g, node, outlet, ch)]);
                });
                if (sources.empty()) {
                    inputs.push_back(-1);
                    direct.push_back(0);
                } else if (sources.size() == 1) {
                    inputs.push_back(sources[0]);
                    direct.push_back(1);
                } else {
                    const int sum = plan.take();
                    plan.setReaders(sum, 1);
                    addItem({sumPerform, nullptr, nullptr, static_cast<long>(sources.size()),
                             nullptr, 1, 0, nullptr},
                            pointerBuffers.size(), pointerBuffers.size() + sources.size());
                    pointerBuffers.insert(pointerBuffers.end(), sources.begin(), sources.end());
                    pointerBuffers.push_back(sum);
                    for (int s : sources)
                        plan.readDone(s);
                    inputs.push_back(sum);
                    direct.push_back(1);
                }
            }

        // The vectors of the outputs: in place of the input at the same place when allowed.
        const bool inPlace = (n.px->z_misc & Z_NO_INPLACE) == 0;
        outputs.clear();
        handedOn.assign(inputs.size(), 0);
        size_t place = 0;
        for (size_t j = 0; j < n.outlets.size(); ++j) {
            const SignalOutletInfo &o = n.outlets[j];
            SignalWatch *watch = watchOf(o.outlet);
            for (long c = 0; c < o.channels; ++c, ++place) {
                const size_t at = outletChannelPlace(g, a, static_cast<int>(j), c);
                // Its readers: every cord into an inlet that takes all channels, and for the
                // first channel every cord into one that takes the first only.
                const long readers = o.mcReads + (c == 0 ? o.plainReads : 0);
                // A buffer read at the chain's end by a watch is kept whole till then.
                const bool keep = (watch || o.passageWatched) && c == 0;
                int buffer = -1;
                if (inPlace && !keep && place < inputs.size()) {
                    const int in = inputs[place];
                    if (in >= 0 && direct[place] && !handedOn[place] && plan.readers(in) == 1 &&
                        !plan.pinned(in) && std::count(inputs.begin(), inputs.end(), in) == 1) {
                        buffer = in;
                        handedOn[place] = 1;
                    }
                }
                if (buffer < 0)
                    buffer = plan.take();
                plan.setReaders(buffer, readers);
                if (keep) {
                    plan.pin(buffer);
                    if (watch)
                        watched.push_back({watch, buffer});
                }
                outletBuffer[at] = buffer;
                outputs.push_back(buffer);
            }
        }

        // The object's perform routines, or zeros on its outputs when it added none.
        const size_t insAt = pointerBuffers.size();
        pointerBuffers.insert(pointerBuffers.end(), inputs.begin(), inputs.end());
        const size_t outsAt = pointerBuffers.size();
        pointerBuffers.insert(pointerBuffers.end(), outputs.begin(), outputs.end());
        if (state.pending.empty()) {
            if (!outputs.empty())
                addItem({zeroPerform, nullptr, nullptr, 0, nullptr,
                         static_cast<long>(outputs.size()), 0, nullptr},
                        insAt, outsAt);
        } else {
            ++chain->performers;
            for (const PerformRoutine &p : state.pending)
                addItem({p.fn, p.x, nullptr, static_cast<long>(inputs.size()), nullptr,
                         static_cast<long>(outputs.size()), p.flags, p.userparam},
                        insAt, outsAt);
        }

        // Inputs read; outputs nothing reads go back at once.
        for (size_t i = 0; i < inputs.size(); ++i)
            if (!handedOn[i])
                plan.readDone(inputs[i]);
        for (int b : outputs)
            if (plan.readers(b) == 0)
                plan.release(b);
    }

    // The watches of subpatcher outlets: the one signal that reaches one, or their sum, after
    // every object has run.
    for (const PassageWatchRecord &p : g.passageWatches) {
        sources.clear();
        for (const SignalSource &s : p.sources)
            sources.push_back(outletBuffer[outletChannelPlace(g, s.node, s.outlet, 0)]);
        if (sources.size() == 1) {
            watched.push_back({p.watch, sources[0]});
            continue;
        }
        int sum = -1; // the zeros, when nothing reaches it
        if (!sources.empty()) {
            sum = plan.take();
            plan.pin(sum);
            addItem({sumPerform, nullptr, nullptr, static_cast<long>(sources.size()), nullptr, 1, 0,
                     nullptr},
                    pointerBuffers.size(), pointerBuffers.size() + sources.size());
            pointerBuffers.insert(pointerBuffers.end(), sources.begin(), sources.end());
            pointerBuffers.push_back(sum);
        }
        watched.push_back({p.watch, sum});
    }

    // One block for every vector, the zeros first; each vector on a 64-byte boundary.
    const size_t stride = (static_cast<size_t>(vectorSize) + 7) / 8 * 8;
    const size_t vectors = plan.count() + 1;
    // The Windows runtime has no aligned_alloc (its free cannot release such a block): its own
    // pair, _aligned_malloc and _aligned_free, there.
#ifdef _WIN32
    void *block = _aligned_malloc(sizeof(double) * stride * vectors, 64);
#else
    void *block = std::aligned_alloc(64, sizeof(double) * stride * vectors);
#endif
    if (!block)
        throw std::bad_alloc();
    chain->memory.reset(static_cast<double *>(block));
    std::memset(block, 0, sizeof(double) * stride * vectors);
    double *base = chain->memory.get();
    chain->zero = base;
    auto vectorOf = [&](int b) {
        return b < 0 ? base : base + stride * static_cast<size_t>(b + 1);
    };

    chain->pointers.reserve(pointerBuffers.size());
    for (int b : pointerBuffers)
        chain->pointers.push_back(vectorOf(b));
    for (size_t i = 0; i < chain->items.size(); ++i) {
        chain->items[i].ins = chain->pointers.data() + places[i].insAt;
        chain->items[i].outs = chain->pointers.data() + places[i].outsAt;
    }
    for (auto &w : watched)
        chain->feeds.push_back({w.first, vectorOf(w.second)});
    return chain;
}

} // namespace maxhost
