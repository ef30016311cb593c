// Chains of chosen signal objects, which their owner runs itself (pfft~ on its frames): the
// main chain's compiler run over just those objects, by leaving every other signal object out
// for the length of the compile, as Z_DONT_ADD leaves an object out of the main chain.
#include "maxhost/sub_chain.h"

#include "dsp/chain_graph.h"
#include "dsp/chain_record.h"
#include "dsp/dsp64_object.h"
#include "dsp/signal_graph.h"

#include <memory>
#include <new>
#include <unordered_set>
#include <utility>
#include <vector>

struct maxhost_subchain {
    std::unique_ptr<maxhost::ChainRecord> chain;
    t_object *dsp64 = nullptr; // what the perform routines receive as their chain object
    ~maxhost_subchain() {
        if (dsp64)
            object_free(dsp64);
    }
};

extern "C" {

maxhost_subchain *maxhost_subchain_compile(t_object *const *objects, long count, long vectorsize,
                                           double samplerate) {
    using namespace maxhost;
    auto *sub = new (std::nothrow) maxhost_subchain();
    if (!sub)
        return nullptr;
    // Every signal object's Z_DONT_ADD as it was, restored however the compile ends; the other
    // bits stay as the objects' dsp64 methods may have set them.
    std::vector<std::pair<t_pxobject *, short>> saved;
    struct Restore {
        std::vector<std::pair<t_pxobject *, short>> &saved;
        ~Restore() {
            for (auto &s : saved)
                s.first->z_misc =
                    static_cast<short>((s.first->z_misc & ~Z_DONT_ADD) | (s.second & Z_DONT_ADD));
        }
    } restore{saved};
    try {
        sub->dsp64 = newDsp64Object();
        if (!sub->dsp64)
            throw std::bad_alloc();
        const std::unordered_set<const t_object *> wanted(objects,
                                                          objects + (count > 0 ? count : 0));
        const std::vector<SignalObjectRecord *> all = signalObjectsInOrder();
        saved.reserve(all.size());
        for (SignalObjectRecord *r : all) {
            saved.push_back({r->x, r->x->z_misc});
            if (wanted.count(&r->x->z_ob))
                r->x->z_misc = static_cast<short>(r->x->z_misc & ~Z_DONT_ADD);
            else
                r->x->z_misc = static_cast<short>(r->x->z_misc | Z_DONT_ADD);
        }
        sub->chain = compileChain(sub->dsp64, vectorsize, samplerate);
    } catch (const std::bad_alloc &) {
        delete sub;
        return nullptr;
    }
    return sub;
}

void maxhost_subchain_run(maxhost_subchain *sub) {
    if (!sub || !sub->chain)
        return;
    const long frames = sub->chain->vectorSize;
    for (const maxhost::ChainItem &item : sub->chain->items)
        item.fn(item.x, sub->dsp64, item.ins, item.numins, item.outs, item.numouts, frames,
                item.flags, item.userparam);
}

long maxhost_subchain_length(const maxhost_subchain *sub) {
    return sub && sub->chain ? static_cast<long>(sub->chain->items.size()) : 0;
}

void maxhost_subchain_free(maxhost_subchain *sub) {
    delete sub;
}

} // extern "C"
