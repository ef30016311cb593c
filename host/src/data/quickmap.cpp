// Quick maps (ext_quickmap.h): two hash tables kept each other's inverse. The keys are stored
// as numbers (hashtab_storelong), so freeing the map frees nothing they point to.
#include "ext.h"
#include "ext_quickmap.h"
#include "objects/nobox_class.h"

#include <cstdint>
#include <mutex>

namespace {

t_class *cached_class = nullptr;

// One lock for every map: a map's calls are a few table steps, and the platform's layout has
// no room for a lock of each map's own. quickmap_readonly is taken as a hint only: the lock
// stays, since a map marked read-only that is still written would otherwise be corrupted.
std::mutex &mapsLock() {
    static std::mutex lock;
    return lock;
}

void *quickmapNewMethod() {
    return quickmap_new();
}

void quickmapFreeMethod(t_quickmap *x) {
    object_free(x->m_p1key);
    object_free(x->m_p2key);
}

t_symbol *asKey(void *p) {
    return static_cast<t_symbol *>(p);
}

bool lookup(t_hashtab *table, void *key, void **found) {
    t_atom_long value = 0;
    if (hashtab_lookuplong(table, asKey(key), &value) != MAX_ERR_NONE)
        return false;
    *found = reinterpret_cast<void *>(static_cast<std::uintptr_t>(value));
    return true;
}

void store(t_hashtab *table, void *key, void *value) {
    hashtab_storelong(table, asKey(key),
                      static_cast<t_atom_long>(reinterpret_cast<std::uintptr_t>(value)));
}

// Removes KEY from TABLE when it maps to VALUE.
void dropIfPaired(t_hashtab *table, void *key, void *value) {
    void *found = nullptr;
    if (lookup(table, key, &found) && found == value)
        hashtab_chuckkey(table, asKey(key));
}

long lookupIn(t_quickmap *x, t_hashtab *t_quickmap::*table, void *key, void **other) {
    if (!other)
        return MAX_ERR_INVALID_PTR;
    *other = nullptr;
    if (!x)
        return MAX_ERR_INVALID_PTR;
    std::lock_guard<std::mutex> hold(mapsLock());
    return lookup(x->*table, key, other) ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

} // namespace

extern "C" {

void *quickmap_new(void) {
    t_class *c = maxhost::noboxClass(cached_class, "quickmap", maxhost::asMethod(quickmapNewMethod),
                                     maxhost::asMethod(quickmapFreeMethod), sizeof(t_quickmap));
    if (!c)
        return nullptr;
    auto *x = static_cast<t_quickmap *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->m_p1key = hashtab_new(0);
    x->m_p2key = hashtab_new(0);
    if (!x->m_p1key || !x->m_p2key) {
        object_free(x); // the free method frees whichever table was made
        return nullptr;
    }
    return x;
}

void quickmap_add(t_quickmap *x, void *p1, void *p2) {
    if (!x)
        return;
    std::lock_guard<std::mutex> hold(mapsLock());
    void *old = nullptr;
    if (lookup(x->m_p1key, p1, &old))
        dropIfPaired(x->m_p2key, old, p1);
    if (lookup(x->m_p2key, p2, &old))
        dropIfPaired(x->m_p1key, old, p2);
    store(x->m_p1key, p1, p2);
    store(x->m_p2key, p2, p1);
}

void quickmap_drop(t_quickmap *x, void *p1, void *p2) {
    if (!x)
        return;
    std::lock_guard<std::mutex> hold(mapsLock());
    dropIfPaired(x->m_p1key, p1, p2);
    dropIfPaired(x->m_p2key, p2, p1);
}

long quickmap_lookup_key1(t_quickmap *x, void *p1, void **p2) {
    return lookupIn(x, &t_quickmap::m_p1key, p1, p2);
}

long quickmap_lookup_key2(t_quickmap *x, void *p1, void **p2) {
    return lookupIn(x, &t_quickmap::m_p2key, p1, p2);
}

void quickmap_readonly(t_quickmap *, long) {}

} // extern "C"
