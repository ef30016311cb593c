// Hash tables from symbols to pointers, keeping the order keys were first stored in. Each
// entry is a t_hashtab_entry of its own, so hashtab_lookupentry can hand one out; each call
// holds the table's lock, unless hashtab_readonly says the table is only read.
#include "data/container_values.h"
#include "ext_hashtab.h"
#include "objects/nobox_class.h"

#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

namespace {

using Entry = t_hashtab_entry;

} // namespace

struct _hashtab {
    t_object ob;
    std::vector<Entry *> *entries;
    std::unordered_map<t_symbol *, size_t> *index;
    long flags;
    std::recursive_mutex *lock;
    bool readonly;
};

namespace {

t_class *cached_class = nullptr;

void *hashtabNew() {
    return nullptr;
}

void hashtabFree(t_hashtab *x) {
    if (x->entries)
        for (Entry *e : *x->entries) {
            maxhost::releaseHeld(e->value, e->flags);
            delete e;
        }
    delete x->entries;
    delete x->index;
    delete x->lock;
    x->entries = nullptr;
    x->index = nullptr;
    x->lock = nullptr;
}

t_class *hashtabClass() {
    return maxhost::noboxClass(cached_class, "hashtab", maxhost::asMethod(hashtabNew),
                               maxhost::asMethod(hashtabFree), sizeof(t_hashtab));
}

bool valid(t_hashtab *x) {
    return maxhost::isInstanceOf(x, cached_class) && x->entries;
}

// Held for the length of a call; recursive, since a comparison or a freed value may call the
// table again from the same thread.
class Guard {
public:
    explicit Guard(t_hashtab *x) : lock_(valid(x) && !x->readonly ? x->lock : nullptr) {
        if (lock_)
            lock_->lock();
    }
    ~Guard() {
        if (lock_)
            lock_->unlock();
    }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;

private:
    std::recursive_mutex *lock_;
};

// A copy of the entries' values, for calls that hand them to functions which may change the
// table.
std::vector<Entry> copyEntries(t_hashtab *x) {
    Guard g(x);
    std::vector<Entry> copy;
    copy.reserve(x->entries->size());
    for (const Entry *e : *x->entries)
        copy.push_back(*e);
    return copy;
}

Entry *find(t_hashtab *x, t_symbol *key) {
    if (!valid(x) || !key)
        return nullptr;
    auto it = x->index->find(key);
    return it == x->index->end() ? nullptr : (*x->entries)[it->second];
}

// Takes the entry out of the order and renumbers the index behind it.
void removeEntry(t_hashtab *x, t_symbol *key, bool release) {
    auto it = x->index->find(key);
    const size_t at = it->second;
    Entry *gone = (*x->entries)[at];
    x->index->erase(it);
    x->entries->erase(x->entries->begin() + static_cast<long>(at));
    for (size_t i = at; i < x->entries->size(); ++i)
        (*x->index)[(*x->entries)[i]->key] = i;
    if (release)
        maxhost::releaseHeld(gone->value, gone->flags);
    delete gone;
}

// releaseOld false: a value stored over is the caller's still (hashtab_store_safe).
t_max_err store(t_hashtab *x, t_symbol *key, t_object *val, long flags, bool releaseOld = true) {
    if (!valid(x) || !key)
        return MAX_ERR_INVALID_PTR;
    Guard g(x);
    if (Entry *e = find(x, key)) {
        const Entry old = *e;
        e->value = val;
        e->flags = flags;
        if (old.value != val && releaseOld)
            maxhost::releaseHeld(old.value, old.flags);
        return MAX_ERR_NONE;
    }
    auto *e = new (std::nothrow) Entry{};
    if (!e)
        return MAX_ERR_OUT_OF_MEM;
    e->key = key;
    e->value = val;
    e->flags = flags;
    e->parent = x;
    try {
        x->entries->push_back(e);
        (*x->index)[key] = x->entries->size() - 1;
    } catch (const std::bad_alloc &) {
        if (x->entries->size() > x->index->size())
            x->entries->pop_back();
        delete e;
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

} // namespace

extern "C" {

t_hashtab *hashtab_new(long slotcount) {
    t_class *c = hashtabClass();
    if (!c)
        return nullptr;
    auto *x = static_cast<t_hashtab *>(object_alloc(c));
    if (!x)
        return nullptr;
    x->entries = new (std::nothrow) std::vector<Entry *>;
    x->index = new (std::nothrow) std::unordered_map<t_symbol *, size_t>;
    x->lock = new (std::nothrow) std::recursive_mutex;
    x->readonly = false;
    if (!x->entries || !x->index || !x->lock) {
        object_free(x);
        return nullptr;
    }
    if (slotcount > 0) {
        try {
            x->index->reserve(static_cast<size_t>(slotcount));
        } catch (const std::bad_alloc &) {
        }
    }
    return x;
}

t_max_err hashtab_store(t_hashtab *x, t_symbol *key, t_object *val) {
    return store(x, key, val, valid(x) ? x->flags : 0);
}
t_max_err hashtab_storeflags(t_hashtab *x, t_symbol *key, t_object *val, long flags) {
    return store(x, key, val, flags);
}
t_max_err hashtab_storelong(t_hashtab *x, t_symbol *key, t_atom_long val) {
    return store(x, key, reinterpret_cast<t_object *>(val), OBJ_FLAG_DATA);
}
t_max_err hashtab_storesym(t_hashtab *x, t_symbol *key, t_symbol *val) {
    return store(x, key, reinterpret_cast<t_object *>(val), OBJ_FLAG_DATA);
}

t_max_err hashtab_lookupflags(t_hashtab *x, t_symbol *key, t_object **val, long *flags) {
    if (val)
        *val = nullptr;
    if (!valid(x))
        return MAX_ERR_INVALID_PTR;
    Guard g(x);
    Entry *e = find(x, key);
    if (!e)
        return MAX_ERR_GENERIC;
    if (val)
        *val = e->value;
    if (flags)
        *flags = e->flags;
    return MAX_ERR_NONE;
}

t_max_err hashtab_lookup(t_hashtab *x, t_symbol *key, t_object **val) {
    return hashtab_lookupflags(x, key, val, nullptr);
}

t_max_err hashtab_lookuplong(t_hashtab *x, t_symbol *key, t_atom_long *val) {
    t_object *o = nullptr;
    const t_max_err err = hashtab_lookup(x, key, &o);
    if (val)
        *val = err == MAX_ERR_NONE ? reinterpret_cast<t_atom_long>(o) : 0;
    return err;
}

t_max_err hashtab_lookupsym(t_hashtab *x, t_symbol *key, t_symbol **val) {
    t_object *o = nullptr;
    const t_max_err err = hashtab_lookup(x, key, &o);
    if (val)
        *val = err == MAX_ERR_NONE ? reinterpret_cast<t_symbol *>(o) : nullptr;
    return err;
}

t_max_err hashtab_delete(t_hashtab *x, t_symbol *key) {
    Guard g(x);
    if (!find(x, key))
        return valid(x) ? MAX_ERR_GENERIC : MAX_ERR_INVALID_PTR;
    removeEntry(x, key, true);
    return MAX_ERR_NONE;
}

t_max_err hashtab_chuckkey(t_hashtab *x, t_symbol *key) {
    Guard g(x);
    if (!find(x, key))
        return valid(x) ? MAX_ERR_GENERIC : MAX_ERR_INVALID_PTR;
    removeEntry(x, key, false);
    return MAX_ERR_NONE;
}

t_max_err hashtab_clear(t_hashtab *x) {
    if (!valid(x))
        return MAX_ERR_INVALID_PTR;
    Guard g(x);
    std::vector<Entry *> gone;
    gone.swap(*x->entries);
    x->index->clear();
    for (Entry *e : gone) {
        maxhost::releaseHeld(e->value, e->flags);
        delete e;
    }
    return MAX_ERR_NONE;
}

t_max_err hashtab_chuck(t_hashtab *x) {
    if (!valid(x))
        return MAX_ERR_INVALID_PTR;
    {
        Guard g(x);
        for (Entry *e : *x->entries)
            delete e;
        x->entries->clear();
        x->index->clear();
    }
    return object_free(x);
}

t_atom_long hashtab_getsize(t_hashtab *x) {
    Guard g(x);
    return valid(x) ? static_cast<t_atom_long>(x->entries->size()) : 0;
}

t_max_err hashtab_getkeys(t_hashtab *x, long *kc, t_symbol ***kv) {
    if (!kc || !kv)
        return MAX_ERR_INVALID_PTR;
    *kc = 0;
    *kv = nullptr;
    if (!valid(x))
        return MAX_ERR_INVALID_PTR;
    Guard g(x);
    if (x->entries->empty())
        return MAX_ERR_NONE;
    auto *keys =
        reinterpret_cast<t_symbol **>(sysmem_newptr(sizeof(t_symbol *) * x->entries->size()));
    if (!keys)
        return MAX_ERR_OUT_OF_MEM;
    for (size_t i = 0; i < x->entries->size(); ++i)
        keys[i] = (*x->entries)[i]->key;
    *kc = static_cast<long>(x->entries->size());
    *kv = keys;
    return MAX_ERR_NONE;
}

t_max_err hashtab_findfirst(t_hashtab *x, void **o, long cmpfn(void *, void *), void *cmpdata) {
    if (o)
        *o = nullptr;
    if (!valid(x) || !cmpfn)
        return MAX_ERR_INVALID_PTR;
    for (const Entry &e : copyEntries(x)) // cmpfn may change the table
        if (cmpfn(e.value, cmpdata)) {
            if (o)
                *o = e.value;
            return MAX_ERR_NONE;
        }
    return MAX_ERR_GENERIC;
}

// On a copy of the entries: fun may change the table.
t_max_err hashtab_funall(t_hashtab *x, method fun, void *arg) {
    if (!valid(x) || !fun)
        return MAX_ERR_INVALID_PTR;
    for (Entry view : copyEntries(x))
        reinterpret_cast<void (*)(t_hashtab_entry *, void *)>(fun)(&view, arg);
    return MAX_ERR_NONE;
}

t_max_err hashtab_objfunall(t_hashtab *x, method fun, void *arg) {
    if (!valid(x) || !fun)
        return MAX_ERR_INVALID_PTR;
    for (const Entry &e : copyEntries(x))
        reinterpret_cast<void (*)(void *, void *)>(fun)(e.value, arg);
    return MAX_ERR_NONE;
}

// Data entries hold no object to send a method to.
t_max_err hashtab_methodall_imp(void *x, void *sym, void *p1, void *p2, void *p3, void *p4,
                                void *p5, void *p6, void *p7, void *p8) {
    auto *t = static_cast<t_hashtab *>(x);
    if (!valid(t) || !sym)
        return MAX_ERR_INVALID_PTR;
    for (const Entry &e : copyEntries(t))
        if (!(e.flags & OBJ_FLAG_DATA))
            object_method_imp(e.value, sym, p1, p2, p3, p4, p5, p6, p7, p8);
    return MAX_ERR_NONE;
}

void hashtab_flags(t_hashtab *x, long flags) {
    if (valid(x))
        x->flags = flags;
}

t_atom_long hashtab_getflags(t_hashtab *x) {
    return valid(x) ? x->flags : 0;
}

t_max_err hashtab_keyflags(t_hashtab *x, t_symbol *key, long flags) {
    Guard g(x);
    Entry *e = find(x, key);
    if (!e)
        return MAX_ERR_GENERIC;
    e->flags = flags;
    return MAX_ERR_NONE;
}

t_atom_long hashtab_getkeyflags(t_hashtab *x, t_symbol *key) {
    Guard g(x);
    Entry *e = find(x, key);
    return e ? e->flags : -1;
}

// Overwrites a value there without freeing it, whatever its flags: the caller still has it.
t_max_err hashtab_store_safe(t_hashtab *x, t_symbol *key, t_object *val) {
    return store(x, key, val, valid(x) ? x->flags : 0, false);
}

// The table's own entry, valid until its key is deleted, chucked or the table cleared.
t_max_err hashtab_lookupentry(t_hashtab *x, t_symbol *key, t_hashtab_entry **entry) {
    if (!entry)
        return MAX_ERR_INVALID_PTR;
    *entry = nullptr;
    if (!valid(x))
        return MAX_ERR_INVALID_PTR;
    Guard g(x);
    *entry = find(x, key);
    return *entry ? MAX_ERR_NONE : MAX_ERR_GENERIC;
}

// The statistics a user can read from this table: its entries, in order, with their flags,
// and the slots of its index.
void hashtab_print(t_hashtab *x) {
    if (!valid(x))
        return;
    Guard g(x);
    post("hashtab: %ld entries, %ld slots", static_cast<long>(x->entries->size()),
         static_cast<long>(x->index->bucket_count()));
    for (const Entry *e : *x->entries)
        post("  %s (flags %ld)", e->key->s_name, e->flags);
}

// Without the lock every call holds, for a table one thread uses at a time.
void hashtab_readonly(t_hashtab *x, long readonly) {
    if (!valid(x))
        return;
    std::lock_guard<std::recursive_mutex> hold(*x->lock); // no call is half done when it changes
    x->readonly = readonly != 0;
}

} // extern "C"

namespace {

t_class *entryClassCache = nullptr;

t_class *entryClass() {
    return maxhost::noboxClass(entryClassCache, "hashtab_entry", nullptr, nullptr,
                               sizeof(t_hashtab_entry));
}

} // namespace

extern "C" {

// An entry of no table, an object of its own; its value stays the caller's: nothing says an
// entry outside a table owns what it points at, and freeing a value still used elsewhere would
// be worse than keeping one.
t_hashtab_entry *hashtab_entry_new(t_symbol *key, t_object *val) {
    t_class *c = entryClass();
    auto *e = c ? static_cast<t_hashtab_entry *>(object_alloc(c)) : nullptr;
    if (!e)
        return nullptr;
    e->key = key;
    e->value = val;
    e->flags = 0;
    e->parent = nullptr;
    return e;
}

void hashtab_entry_free(t_hashtab_entry *x) {
    if (x && entryClassCache && maxhost::isInstanceOf(x, entryClassCache))
        object_free(x);
    else if (x)
        error("hashtab_entry_free: not an entry made by hashtab_entry_new");
}

} // extern "C"
