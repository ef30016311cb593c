// Building the signal graph from the signal objects alive and ordering it: Kahn's order over
// the signal cords (objects that do not feed each other in the order they were made, those
// flagged Z_PUT_FIRST before and Z_PUT_LAST after the others), and the loops found among what
// is left (Tarjan's strongly connected components), refused with their boxes named.
#include "dsp/chain_graph.h"

#include "dsp/signal_graph.h"
#include "dsp/signal_passages.h"
#include "dsp/signal_probes.h"
#include "objects/object_model.h"

#include "maxhost/host.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <queue>
#include <string>
#include <unordered_set>

namespace maxhost {

namespace {

t_symbol *symDsp64() {
    static t_symbol *s = gensym("dsp64");
    return s;
}
t_symbol *symDsp() {
    static t_symbol *s = gensym("dsp");
    return s;
}

// What was reported since audio started: a chain rebuilt for another change of the graph
// does not report the same problem again.
std::unordered_set<std::string> &reported() {
    static auto *r = new std::unordered_set<std::string>;
    return *r;
}

// Posts text as an error of x (or of no object), once while audio stays on.
void reportOnce(t_object *x, const std::string &text, bool warning = false) {
    char key[32];
    std::snprintf(key, sizeof key, "%p:", static_cast<void *>(x));
    if (!reported().insert(key + text).second)
        return;
    if (!x)
        error("%s", text.c_str());
    else if (warning)
        object_warn(x, "%s", text.c_str());
    else
        object_error(x, "%s", text.c_str());
}

std::string boxLabel(t_object *x) {
    const char *name = maxhost_boxname(x);
    if (name && *name)
        return name;
    t_symbol *c = object_classname(x);
    return std::string("(") + (c ? c->s_name : "?") + ")";
}

// The nodes that take part, each with its signal outlets; none of the cords yet.
void collectNodes(SignalGraphRecord &g) {
    // Read in place: only the console is called on the way.
    const std::vector<SignalObjectRecord *> &records = signalObjectOrder();
    // Most signal objects have an inlet and an outlet or so: room for one each to begin with.
    g.nodes.reserve(records.size());
    g.outletInfo.reserve(records.size());
    g.inletInfo.reserve(records.size());
    for (SignalObjectRecord *r : records) {
        if (!r)
            continue;
        t_object *x = &r->x->z_ob;
        r->node = -1;
        if ((r->x->z_misc & Z_DONT_ADD) || r->wrapped)
            continue;
        // Through the class the record keeps: the object's own host record is not read.
        const MethodTable &methods = r->cls->c_data->methods;
        const MethodEntry *dsp64 = methods.find(symDsp64());
        if (!dsp64) {
            // Max has run only the 64-bit chain since 6.1: such an object is not called at all.
            if (methods.find(symDsp()))
                reportOnce(x, "has only a 32-bit \"dsp\" method, which Max has not run since "
                              "6.1: left out of the signal chain (it needs a \"dsp64\" method)");
            else
                reportOnce(x, "has no \"dsp64\" method: left out of the signal chain", true);
            continue;
        }
        SignalNode n;
        n.record = r;
        n.px = r->x;
        n.x = x;
        n.dsp64 = dsp64->fn;
        const size_t firstOutlet = g.outletInfo.size();
        for (const auto &entry : r->signalOutlets)
            g.outletInfo.push_back({entry.first, entry.first->index,
                                    entry.second == SignalOutletKind::Multichannel, 0, 0, 1});
        // Left to right: each new outlet is made to the left of those there.
        std::sort(
            g.outletInfo.begin() + static_cast<long>(firstOutlet), g.outletInfo.end(),
            [](const SignalOutletInfo &a, const SignalOutletInfo &b) { return a.index < b.index; });
        const size_t inlets = static_cast<size_t>(r->x->z_count > 0 ? r->x->z_count : 0);
        g.inletInfo.resize(g.inletInfo.size() + inlets);
        // The counts now; where they start once the arrays are whole.
        n.outlets.set(nullptr, g.outletInfo.size() - firstOutlet);
        n.inlets.set(nullptr, inlets);
        n.mcInlets = (r->x->z_misc & Z_MC_INLETS) != 0;
        g.nodes.push_back(n);
        r->node = static_cast<int>(g.nodes.size() - 1);
    }
    SignalOutletInfo *outlet = g.outletInfo.data();
    SignalInletInfo *inlet = g.inletInfo.data();
    for (SignalNode &n : g.nodes) {
        n.outlets.set(outlet, n.outlets.size());
        outlet += n.outlets.size();
        n.inlets.set(inlet, n.inlets.size());
        inlet += n.inlets.size();
    }
}

// The signal cords between nodes, gathered once (each cord's target is looked up once), then
// laid out inlet after inlet. A cord into an inlet that takes no signal is reported.
void collectCords(SignalGraphRecord &g) {
    struct Cord {
        int from, outlet, to, inlet;
    };
    std::vector<Cord> cords;
    // What each node feeds, in the order of its cords: the walk goes node after node, so each
    // node's part of nextNodes is contiguous.
    std::vector<size_t> feeds(g.nodes.size(), 0);
    for (size_t a = 0; a < g.nodes.size(); ++a) {
        SignalNode &from = g.nodes[a];
        const size_t before = g.nextNodes.size();
        for (size_t j = 0; j < from.outlets.size(); ++j)
            for (const maxhost::CordTarget &c : *from.outlets[j].outlet->cords) {
                if (!c.dst)
                    continue;
                // One cord from this outlet to the object at (dst, inlet), as in the flat patch.
                auto join = [&](t_object *dst, long inlet) {
                    const int target = nodeOf(dst);
                    if (target < 0)
                        return;
                    SignalNode &to = g.nodes[static_cast<size_t>(target)];
                    if (inlet < 0 || inlet >= static_cast<long>(to.inlets.size())) {
                        reportOnce(dst, "inlet " + std::to_string(inlet) +
                                            " takes no signal: the signal from " +
                                            boxLabel(from.x) + " is not connected");
                        return;
                    }
                    ++to.inlets[static_cast<size_t>(inlet)].count;
                    cords.push_back({static_cast<int>(a), static_cast<int>(j), target,
                                     static_cast<int>(inlet)});
                    g.nextNodes.push_back(target);
                };
                // A subpatcher's box or its inner outlet box is no node: the signal goes on
                // through it to what its passage's cords reach.
                auto passed = [&](const maxhost::OutletObject *o) {
                    if (SignalWatch *w = watchOf(o)) {
                        auto it =
                            std::find_if(g.passageWatches.begin(), g.passageWatches.end(),
                                         [w](const PassageWatchRecord &p) { return p.watch == w; });
                        if (it == g.passageWatches.end())
                            it = g.passageWatches.insert(it, {w, {}});
                        it->sources.push_back({static_cast<int>(a), static_cast<int>(j)});
                        from.outlets[j].passageWatched = true;
                    }
                };
                if (nodeOf(c.dst) >= 0 || !followPassages(c.dst, c.inlet, join, passed))
                    join(c.dst, c.inlet);
            }
        feeds[a] = g.nextNodes.size() - before;
    }
    int *next = g.nextNodes.data();
    for (size_t a = 0; a < g.nodes.size(); ++a) {
        g.nodes[a].next.set(next, feeds[a]);
        next += feeds[a];
    }
    size_t total = 0;
    for (SignalNode &n : g.nodes)
        for (SignalInletInfo &in : n.inlets) {
            in.first = total;
            total += static_cast<size_t>(in.count);
            in.count = 0;
        }
    g.sources.resize(total);
    for (const Cord &c : cords) {
        SignalNode &from = g.nodes[static_cast<size_t>(c.from)];
        SignalNode &to = g.nodes[static_cast<size_t>(c.to)];
        SignalInletInfo &in = to.inlets[static_cast<size_t>(c.inlet)];
        g.sources[in.first + static_cast<size_t>(in.count++)] = {c.from, c.outlet};
        SignalOutletInfo &o = from.outlets[static_cast<size_t>(c.outlet)];
        ++(to.mcInlets ? o.mcReads : o.plainReads);
    }
}

int rankOf(const SignalNode &n) {
    if (n.px->z_misc & Z_PUT_FIRST)
        return 0;
    if (n.px->z_misc & Z_PUT_LAST)
        return 2;
    return 1;
}

// Kahn's order of the nodes not excluded; answers it (shorter than the nodes left when some
// are in or after a loop).
std::vector<int> orderNodes(const SignalGraphRecord &g, const std::vector<char> &excluded) {
    const size_t n = g.nodes.size();
    std::vector<int> waiting(n, 0);
    for (size_t a = 0; a < n; ++a)
        if (!excluded[a])
            for (int b : g.nodes[a].next)
                if (!excluded[static_cast<size_t>(b)])
                    ++waiting[static_cast<size_t>(b)];
    // Ready nodes by (rank, creation order): node numbers follow creation order.
    using Key = std::pair<int, int>;
    std::priority_queue<Key, std::vector<Key>, std::greater<Key>> ready;
    for (size_t a = 0; a < n; ++a)
        if (!excluded[a] && waiting[a] == 0)
            ready.push({rankOf(g.nodes[a]), static_cast<int>(a)});
    std::vector<int> order;
    order.reserve(n);
    while (!ready.empty()) {
        const int a = ready.top().second;
        ready.pop();
        order.push_back(a);
        for (int b : g.nodes[static_cast<size_t>(a)].next)
            if (!excluded[static_cast<size_t>(b)] && --waiting[static_cast<size_t>(b)] == 0)
                ready.push({rankOf(g.nodes[static_cast<size_t>(b)]), b});
    }
    return order;
}

// The loops among the nodes not ordered: each strongly connected component of more than one
// node, or of one node feeding itself. Iterative, so a long loop cannot overflow the stack.
std::vector<std::vector<int>> findLoops(const SignalGraphRecord &g, const std::vector<char> &in) {
    const size_t n = g.nodes.size();
    std::vector<int> index(n, -1), low(n, 0);
    std::vector<char> onStack(n, 0);
    std::vector<int> stack;
    std::vector<std::pair<int, size_t>> work; // node, next successor to look at
    std::vector<std::vector<int>> loops;
    int counter = 0;
    for (size_t root = 0; root < n; ++root) {
        if (!in[root] || index[root] >= 0)
            continue;
        work.push_back({static_cast<int>(root), 0});
        while (!work.empty()) {
            auto &[v, i] = work.back();
            const size_t vv = static_cast<size_t>(v);
            if (i == 0 && index[vv] < 0) {
                index[vv] = low[vv] = counter++;
                stack.push_back(v);
                onStack[vv] = 1;
            }
            const auto &next = g.nodes[vv].next;
            bool descended = false;
            while (i < next.size()) {
                const size_t w = static_cast<size_t>(next[i++]);
                if (!in[w])
                    continue;
                if (index[w] < 0) {
                    work.push_back({static_cast<int>(w), 0});
                    descended = true;
                    break;
                }
                if (onStack[w])
                    low[vv] = std::min(low[vv], index[w]);
            }
            if (descended)
                continue;
            if (low[vv] == index[vv]) {
                std::vector<int> component;
                int w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    onStack[static_cast<size_t>(w)] = 0;
                    component.push_back(w);
                } while (w != v);
                const auto &nx = g.nodes[vv].next;
                const bool selfLoop = std::find(nx.begin(), nx.end(), v) != nx.end();
                if (component.size() > 1 || selfLoop) {
                    std::sort(component.begin(), component.end());
                    loops.push_back(std::move(component));
                }
            }
            const int done = v;
            work.pop_back();
            if (!work.empty()) {
                const size_t parent = static_cast<size_t>(work.back().first);
                low[parent] = std::min(low[parent], low[static_cast<size_t>(done)]);
            }
        }
    }
    return loops;
}

} // namespace

int nodeOf(const t_object *x) {
    // A cord's target is looked up through its own record when its class is a signal class
    // (z_proxy is the host's record of it, set by dsp_setup), without a search of the registry.
    t_class *c = classOf(x);
    SignalObjectRecord *r = nullptr;
    if (c && c->c_data && isSignalClass(c) &&
        c->c_data->size >= static_cast<long>(sizeof(t_pxobject))) {
        auto *px = reinterpret_cast<const t_pxobject *>(x);
        auto *candidate = static_cast<SignalObjectRecord *>(px->z_proxy);
        r = candidate && candidate->x == px ? candidate : nullptr;
    } else {
        r = signalObjectOf(x);
    }
    return r ? r->node : -1;
}

void forgetChainReports() {
    reported().clear();
}

SignalGraphRecord buildSignalGraph() {
    SignalGraphRecord g;
    collectNodes(g);
    collectCords(g);
    std::vector<char> excluded(g.nodes.size(), 0);
    g.order = orderNodes(g, excluded);
    if (g.order.size() == g.nodes.size())
        return g;
    // Some nodes are in a loop or fed by one: the loops are refused, the rest ordered again.
    std::vector<char> unordered(g.nodes.size(), 1);
    for (int a : g.order)
        unordered[static_cast<size_t>(a)] = 0;
    for (const std::vector<int> &loop : findLoops(g, unordered)) {
        std::string names;
        for (int a : loop) {
            excluded[static_cast<size_t>(a)] = 1;
            if (!names.empty())
                names += ", ";
            names += boxLabel(g.nodes[static_cast<size_t>(a)].x);
        }
        reportOnce(nullptr, "signal loop with no delay in it through " + names + ": " +
                                (loop.size() == 1 ? "this box is" : "these boxes are") +
                                " left out of the signal chain");
    }
    g.order = orderNodes(g, excluded);
    // What an excluded node fed is fed zeros: its cords are dropped from the graph.
    for (SignalNode &n : g.nodes)
        for (SignalInletInfo &in : n.inlets) {
            SignalSource *first = g.sources.data() + in.first;
            SignalSource *last =
                std::remove_if(first, first + in.count, [&](const SignalSource &s) {
                    return excluded[static_cast<size_t>(s.node)] != 0;
                });
            in.count = static_cast<int>(last - first);
        }
    for (size_t a = 0; a < g.nodes.size(); ++a)
        if (excluded[a])
            g.nodes[a].record->node = -1;
    for (PassageWatchRecord &p : g.passageWatches)
        p.sources.erase(std::remove_if(p.sources.begin(), p.sources.end(),
                                       [&](const SignalSource &s) {
                                           return excluded[static_cast<size_t>(s.node)] != 0;
                                       }),
                        p.sources.end());
    // What the nodes left feed, counted again without the cords into excluded ones.
    for (SignalNode &n : g.nodes)
        for (SignalOutletInfo &o : n.outlets)
            o.plainReads = o.mcReads = 0;
    for (size_t b = 0; b < g.nodes.size(); ++b) {
        if (excluded[b])
            continue;
        const SignalNode &to = g.nodes[b];
        for (const SignalInletInfo &in : to.inlets)
            for (const SignalSource *s = g.begin(in); s != g.end(in); ++s) {
                SignalOutletInfo &o =
                    g.nodes[static_cast<size_t>(s->node)].outlets[static_cast<size_t>(s->outlet)];
                ++(to.mcInlets ? o.mcReads : o.plainReads);
            }
    }
    return g;
}

} // namespace maxhost
