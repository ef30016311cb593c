// Dictionaries: the class, their lifetime, and storing or removing entries.
#include "dictionaries/dictionary_record.h"
#include "dictionaries/dictobj_registry_internal.h"
#include "objects/nobox_class.h"

#include <new>
#include <utility>

namespace {

t_class *cached_class = nullptr;

void *dictionary_new_method() {
    return dictionary_new();
}

// Frees what the dictionary owns. A registered dictionary leaves the registry here, so its
// name never outlives it.
void dictionary_free_method(t_dictionary *d) {
    hostdata::registry_forget(d);
    if (!d->impl)
        return;
    dictionary_clear(d);
    delete d->impl;
    d->impl = nullptr;
}

bool owns_object(hostdata::EntryKind kind) {
    return kind != hostdata::EntryKind::Atom;
}

// Removes the emptied places, keeping the order, and indexes the entries anew. Moves entries
// only, so it cannot fail.
void close_up(hostdata::DictImpl &impl) {
    size_t to = 0;
    for (size_t from = 0; from < impl.entries.size(); ++from) {
        if (!impl.entries[from].key)
            continue;
        if (to != from) {
            impl.entries[to] = impl.entries[from];
            impl.index[impl.entries[to].key] = to; // the key is there: no allocation
        }
        ++to;
    }
    impl.entries.resize(to);
    impl.deleted = 0;
}

} // namespace

namespace hostdata {

t_class *dictionary_class() {
    return nobox_class(cached_class, "dictionary", as_method(dictionary_new_method),
                       as_method(dictionary_free_method), sizeof(t_dictionary));
}

bool is_dictionary(const void *x) {
    return cached_class && is_instance_of(x, cached_class);
}

const Entry *find_entry(const t_dictionary *d, t_symbol *key) {
    if (!d || !d->impl || !key)
        return nullptr;
    auto it = d->impl->index.find(key);
    return it == d->impl->index.end() ? nullptr : &d->impl->entries[it->second];
}

void release_entry_value(const Entry &e) {
    if (e.key && owns_object(e.kind) && e.value.a_w.w_obj)
        object_free(e.value.a_w.w_obj);
}

t_max_err put_entry(t_dictionary *d, t_symbol *key, EntryKind kind, const t_atom &value) {
    if (!d || !d->impl || !key)
        return MAX_ERR_INVALID_PTR;
    DictImpl &impl = *d->impl;
    auto found = impl.index.find(key);
    void *owned = owns_object(kind) ? value.a_w.w_obj : nullptr;
    if (owned) {
        // Two entries owning one object would free it twice.
        auto owner = impl.owners.find(owned);
        if (owner != impl.owners.end())
            return owner->second == key ? MAX_ERR_NONE : MAX_ERR_DUPLICATE;
    }
    try {
        if (owned)
            impl.owners.emplace(owned, key);
        if (found != impl.index.end()) {
            Entry &e = impl.entries[found->second];
            const Entry old = e;
            e.kind = kind;
            e.value = value;
            if (owns_object(old.kind) && old.value.a_w.w_obj)
                impl.owners.erase(old.value.a_w.w_obj);
            release_entry_value(old); // after the swap: the old object's free may look at d
            return MAX_ERR_NONE;
        }
        try {
            impl.index.emplace(key, impl.entries.size());
            impl.entries.push_back(Entry{key, kind, value});
        } catch (...) {
            impl.index.erase(key);
            if (owned)
                impl.owners.erase(owned);
            throw;
        }
    } catch (const std::bad_alloc &) {
        return MAX_ERR_OUT_OF_MEM;
    }
    return MAX_ERR_NONE;
}

} // namespace hostdata

extern "C" {

// NULL when memory runs out.
t_dictionary *dictionary_new(void) {
    t_class *c = hostdata::dictionary_class();
    if (!c)
        return nullptr;
    auto *d = static_cast<t_dictionary *>(object_alloc(c));
    if (!d)
        return nullptr;
    d->impl = new (std::nothrow) hostdata::DictImpl;
    if (!d->impl) {
        object_free(d);
        return nullptr;
    }
    return d;
}

// Frees what the entry owned. MAX_ERR_GENERIC when there is no such key.
t_max_err dictionary_deleteentry(t_dictionary *d, t_symbol *key) {
    if (!d || !d->impl || !key)
        return MAX_ERR_INVALID_PTR;
    hostdata::DictImpl &impl = *d->impl;
    auto found = impl.index.find(key);
    if (found == impl.index.end())
        return MAX_ERR_GENERIC;
    const size_t pos = found->second;
    const hostdata::Entry old = impl.entries[pos];
    impl.index.erase(found);
    if (owns_object(old.kind) && old.value.a_w.w_obj)
        impl.owners.erase(old.value.a_w.w_obj);
    // The place is emptied, not removed: removing it would move every later entry and its
    // index, for each deletion.
    hostdata::Entry &gone = impl.entries[pos];
    gone.key = nullptr;
    gone.kind = hostdata::EntryKind::Atom;
    atom_setlong(&gone.value, 0);
    ++impl.deleted;
    if (impl.deleted * 2 > impl.entries.size())
        close_up(impl);
    hostdata::release_entry_value(old);
    return MAX_ERR_NONE;
}

// Empties the dictionary first and frees the owned objects afterwards, so a free method that
// looks at the dictionary finds it consistent.
t_max_err dictionary_clear(t_dictionary *d) {
    if (!d || !d->impl)
        return MAX_ERR_INVALID_PTR;
    std::vector<hostdata::Entry> old;
    old.swap(d->impl->entries);
    d->impl->index.clear();
    d->impl->owners.clear();
    d->impl->deleted = 0;
    for (const hostdata::Entry &e : old)
        hostdata::release_entry_value(e);
    return MAX_ERR_NONE;
}

} // extern "C"
