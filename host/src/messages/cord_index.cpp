#include "messages/cord_index.h"

#include "messages/flat_table.h"

#include <cstdint>
#include <new>

namespace maxhost {

namespace {

std::size_t mix(std::uintptr_t a, std::uintptr_t b, std::uintptr_t c) {
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull;
    h ^= (h >> 29) ^ (b * 0xBF58476D1CE4E5B9ull);
    h ^= (h >> 31) ^ (c * 0x94D049BB133111EBull);
    return static_cast<std::size_t>(h ^ (h >> 32));
}

struct CordKey {
    maxhost::OutletObject *o;
    t_object *dst;
    long inlet;
    bool operator==(const CordKey &k) const { return o == k.o && dst == k.dst && inlet == k.inlet; }
};
struct CordKeyHash {
    std::size_t operator()(const CordKey &k) const {
        return mix(reinterpret_cast<std::uintptr_t>(k.o), reinterpret_cast<std::uintptr_t>(k.dst),
                   static_cast<std::uintptr_t>(k.inlet));
    }
};

struct PairKey {
    maxhost::OutletObject *o;
    t_object *dst;
    bool operator==(const PairKey &k) const { return o == k.o && dst == k.dst; }
};
struct PairKeyHash {
    std::size_t operator()(const PairKey &k) const {
        return mix(reinterpret_cast<std::uintptr_t>(k.o), reinterpret_cast<std::uintptr_t>(k.dst),
                   0);
    }
};
struct PairInfo {
    long cords = 0;       // cords from o into dst, over all of dst's inlets
    std::size_t slot = 0; // o's place in dst's incoming list
};

// Never destroyed: objects may be freed by static destructors after this file's would run.
// Flat tables: a patch of a million boxes has about as many cords, and a node per cord in each
// table was a cache miss and an allocation each.
using PlaceTable = FlatTable<CordKey, std::size_t, CordKeyHash>;
using PairTable = FlatTable<PairKey, PairInfo, PairKeyHash>;
PlaceTable &places() {
    static auto *t = new PlaceTable;
    return *t;
}
PairTable &pairs() {
    static auto *t = new PairTable;
    return *t;
}

// Takes o out of dst's incoming list in constant time: the last entry moves into its slot.
void dropIncoming(maxhost::OutletObject *o, t_object *dst, std::size_t slot) {
    auto &in = hostOf(dst)->incoming;
    maxhost::OutletObject *last = in.back();
    in[slot] = last;
    in.pop_back();
    if (last != o) {
        if (PairInfo *moved = pairs().find(PairKey{last, dst}))
            moved->slot = slot;
    }
}

// One fewer cord from o into dst; the pair goes when it was the last.
void dropPair(maxhost::OutletObject *o, t_object *dst) {
    PairInfo *pair = pairs().find(PairKey{o, dst});
    if (!pair)
        return;
    if (--pair->cords > 0)
        return;
    const std::size_t slot = pair->slot;
    pairs().erase(PairKey{o, dst});
    dropIncoming(o, dst, slot);
}

void squeeze(maxhost::OutletObject *o) {
    auto &cords = *o->cords;
    if (o->walking > 0 || o->holes * 2 <= static_cast<long>(cords.size()))
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cords.size(); ++i) {
        if (!cords[i].dst)
            continue;
        if (kept != i) {
            cords[kept] = cords[i];
            if (std::size_t *place = places().find(CordKey{o, cords[kept].dst, cords[kept].inlet}))
                *place = kept;
        }
        ++kept;
    }
    cords.resize(kept);
    o->holes = 0;
}

void makeHole(maxhost::OutletObject *o, std::size_t place) {
    (*o->cords)[place].dst = nullptr;
    ++o->holes;
}

} // namespace

t_max_err addCord(maxhost::OutletObject *o, t_object *dst, long inlet) {
    const CordKey key{o, dst, inlet};
    if (places().find(key))
        return MAX_ERR_DUPLICATE;
    auto &cords = *o->cords;
    auto &in = hostOf(dst)->incoming;
    // Each step is undone when a later one runs out of memory.
    try {
        cords.push_back(maxhost::CordTarget{dst, inlet});
        try {
            places().emplace(key, cords.size() - 1);
            try {
                const PairKey pairKey{o, dst};
                const auto paired = pairs().emplace(pairKey, PairInfo{0, in.size()});
                if (paired.second) {
                    try {
                        in.push_back(o);
                    } catch (const std::bad_alloc &) {
                        pairs().erase(pairKey);
                        throw;
                    }
                }
                ++pairs().find(pairKey)->cords;
            } catch (const std::bad_alloc &) {
                places().erase(key);
                throw;
            }
        } catch (const std::bad_alloc &) {
            cords.pop_back();
            throw;
        }
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

t_max_err removeCord(maxhost::OutletObject *o, t_object *dst, long inlet) {
    const CordKey key{o, dst, inlet};
    const std::size_t *place = places().find(key);
    if (!place)
        return MAX_ERR_GENERIC;
    makeHole(o, *place);
    places().erase(key);
    dropPair(o, dst);
    squeeze(o);
    return MAX_ERR_NONE;
}

void removeOutletCords(maxhost::OutletObject *o) {
    for (const maxhost::CordTarget &c : *o->cords) {
        if (!c.dst)
            continue;
        places().erase(CordKey{o, c.dst, c.inlet});
        dropPair(o, c.dst);
    }
    o->cords->clear();
    o->holes = 0;
}

void removeIncomingCords(t_object *x) {
    auto &in = hostOf(x)->incoming;
    const long inlets = hostOf(x)->inlets;
    while (!in.empty()) {
        maxhost::OutletObject *o = in.back();
        in.pop_back();
        pairs().erase(PairKey{o, x});
        // Only the inlets x has can hold cords: a few lookups, whatever o's cord count.
        for (long inlet = 0; inlet < inlets; ++inlet) {
            const CordKey key{o, x, inlet};
            const std::size_t *place = places().find(key);
            if (!place)
                continue;
            makeHole(o, *place);
            places().erase(key);
        }
        squeeze(o);
    }
}

void beginWalk(maxhost::OutletObject *o) {
    ++o->walking;
}

void endWalk(maxhost::OutletObject *o) {
    if (--o->walking == 0 && o->holes > 0)
        squeeze(o);
}

} // namespace maxhost
