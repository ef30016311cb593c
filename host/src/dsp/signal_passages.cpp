// The signal passages (signal_passages.h) and the embedding calls that make them: kept in a map
// from the object to its passages, read while the chain's graph is built.
#include "dsp/signal_passages.h"

#include "dsp/signal_graph.h"
#include "objects/object_model.h"

#include "maxhost/host.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <vector>

namespace maxhost {

namespace {

struct Passage {
    long inlet;
    maxhost::OutletObject *outlet;
};

struct PassageTable {
    std::unordered_map<const t_object *, std::vector<Passage>> byObject;
    // How many passages lead along each outlet.
    std::unordered_map<const maxhost::OutletObject *, long> toOutlet;
};

PassageTable &table() {
    static auto *t = new PassageTable;
    return *t;
}

void dropOne(const Passage &p) {
    auto it = table().toOutlet.find(p.outlet);
    if (it != table().toOutlet.end() && --it->second <= 0)
        table().toOutlet.erase(it);
}

} // namespace

bool isPassageOutlet(const maxhost::OutletObject *o) {
    return !table().toOutlet.empty() && table().toOutlet.count(o) != 0;
}

bool followPassages(t_object *x, long inlet,
                    const std::function<void(t_object *dst, long inlet)> &reach,
                    const std::function<void(const maxhost::OutletObject *o)> &passed) {
    if (table().byObject.empty() || !table().byObject.count(x))
        return false;
    // The outlets on the way from x: a ring of passages alone (a subpatcher's outlet corded
    // back into its own inlet, with the inner inlet box corded to the outlet box) ends there
    // rather than going round for ever: with no object in the ring nothing can run twice, so
    // the signal arrives once at what the ring feeds.
    std::vector<const maxhost::OutletObject *> path;
    std::function<void(t_object *, long)> walk = [&](t_object *at, long in) {
        auto found = table().byObject.find(at);
        if (found == table().byObject.end()) {
            reach(at, in);
            return;
        }
        bool any = false;
        // Read in place: reach and passed only gather cords, they change no passage.
        for (const Passage &p : found->second) {
            if (p.inlet != in)
                continue;
            any = true;
            if (std::find(path.begin(), path.end(), p.outlet) != path.end())
                continue;
            path.push_back(p.outlet);
            passed(p.outlet);
            for (const maxhost::CordTarget &c : *p.outlet->cords)
                if (c.dst)
                    walk(c.dst, c.inlet);
            path.pop_back();
        }
        if (!any)
            reach(at, in);
    };
    bool any = false;
    for (const Passage &p : table().byObject[x])
        any = any || p.inlet == inlet;
    if (!any)
        return false;
    walk(x, inlet);
    return true;
}

void forgetPassagesOf(const t_object *x) {
    auto it = table().byObject.find(x);
    if (it == table().byObject.end())
        return;
    for (const Passage &p : it->second)
        dropOne(p);
    table().byObject.erase(it);
    markSignalGraphChanged();
}

void forgetPassagesTo(const maxhost::OutletObject *o) {
    if (!isPassageOutlet(o))
        return;
    for (auto it = table().byObject.begin(); it != table().byObject.end();) {
        auto &list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [o](const Passage &p) { return p.outlet == o; }),
                   list.end());
        it = list.empty() ? table().byObject.erase(it) : std::next(it);
    }
    table().toOutlet.erase(o);
    markSignalGraphChanged();
}

} // namespace maxhost

t_max_err maxhost_signal_passage(t_object *x, long inlet, void *outlet) {
    auto *o = static_cast<maxhost::OutletObject *>(outlet);
    if (!x || !o || inlet < 0)
        return MAX_ERR_GENERIC;
    maxhost::PassageTable &t = maxhost::table();
    try {
        // The count first: when the passage itself finds no memory, the count is taken back.
        ++t.toOutlet[o];
        try {
            t.byObject[x].push_back({inlet, o});
        } catch (const std::bad_alloc &) {
            maxhost::dropOne({inlet, o});
            throw;
        }
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    maxhost::markSignalGraphChanged();
    return MAX_ERR_NONE;
}
